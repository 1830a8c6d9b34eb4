#pragma once
// pinforge-header's command line: the options that pick a command (--list,
// --info, --pins, CHIP, --setup, --save-setup, --config-list) and the choices, and
// which command a parsed line asks for.

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "choice_options.h"
#include "core/commands/tool_commands.h"

namespace pinforge::cli {

class ToolLine {
public:
    // `program` is argv[0], which locates the database beside the tool.
    explicit ToolLine(const char* program);

    CLI::App& App() { return app_; }

    // After parsing: the command asked for and its input, or the message
    // why the line asks for none.
    std::optional<std::string> Pick(const ToolCommand*& command, CommandInput& input) const;

private:
    bool Given(const CLI::Option* option) const { return option->count() > 0; }

    CLI::App app_;
    ChoiceOptions choices_;
    std::string database_, info_, chip_, setupFile_, saveFile_, configList_, pins_, package_;
    bool list_ = false, header_ = false;
    CLI::Option *infoOption_ = nullptr, *chipOption_ = nullptr, *setupOption_ = nullptr, *saveOption_ = nullptr,
                *headerOption_ = nullptr, *configListOption_ = nullptr, *pinsOption_ = nullptr,
                *packageOption_ = nullptr;
};

}  // namespace pinforge::cli
