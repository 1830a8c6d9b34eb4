// The round-trip guarantee: on every chip of the bundled database, seeded
// random set-ups of every kind of choice, each saved as a set-up file, read
// back and saved again, give the same file byte for byte, and the opened file
// gives the header and the warnings that the choices gave directly.

#include "core/chip/chip_database.h"
#include "core/choices/choice_warnings.h"
#include "core/header/header_generator.h"
#include "core/setup/setup_file.h"
#include "core/setup/setup_state.h"
#include "random_setup.h"
#include "test_setup_support.h"

using namespace pinforge;
using namespace pinforge::setup;
using pinforge::test::kSetupDatabase;

namespace test_setup_roundtrip {

// Set-ups per chip: over the whole database some twenty thousand files, in
// a few seconds. Each draw costs about a tenth of a millisecond; the chip's
// selection, done once, costs about ten draws.
constexpr int kDrawsPerChip = 32;

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// A failure names the chip and the seed's draw, and shows both files, so
// that the set-up can be opened in the window or given to the tool.
struct RoundTrip {
    std::string fault;
    std::string chip;
    int draw = 0;
    std::string saved, savedAgain;
};

std::ostream& operator<<(std::ostream& out, const RoundTrip& trip) {
    out << trip.chip << ", draw " << trip.draw << ": " << trip.fault << "\n--- saved:\n" << trip.saved;
    if (!trip.savedAgain.empty()) out << "--- saved again:\n" << trip.savedAgain;
    return out;
}

// What choices change of the state chip selection left: the offer and the
// profile stay as they are, so a draw copies only these.
struct Made {
    HeaderOptions options;
    PortStore ports;
};

Made From(const SetupState& fresh) { return {fresh.options, fresh.selected.ports}; }

std::optional<std::string> Apply(const SetupState& fresh, const HeaderChoices& choices, Made& made) {
    return ApplyHeaderChoices(choices, fresh.offer, fresh.selected.profile, made.options, made.ports);
}

std::string SavedText(const SetupState& fresh, const Made& made) {
    return SetupTextFor(fresh.chip, fresh.offer, fresh.selected.profile, made.options, made.ports);
}

std::vector<std::string> Header(const SetupState& fresh, const Made& made) {
    return GenerateHeader(fresh.selected.profile, made.ports, made.options);
}

std::vector<std::string> Warnings(const SetupState& fresh, const Made& made) {
    return ChoiceWarnings(fresh.selected.profile, fresh.offer, made.options, made.ports);
}

// The state that opening `text` gives, from the state chip selection left,
// as OpenSetup gives it without reading the database again.
std::optional<std::string> OpenOver(const SetupState& fresh, const std::string& text, Made& opened) {
    const SetupRead read = ParseSetupText(text, "board.txt");
    if (read.error) return read.error;
    opened = From(fresh);
    return Apply(fresh, ChoicesOf(read.file), opened);
}

// The whole opening path, the database and the chip's lookup included.
std::optional<std::string> OpenFromTheDatabase(const std::string& text, Made& opened) {
    const SetupRead read = ParseSetupText(text, "board.txt");
    if (read.error) return read.error;
    SetupState state;
    OpenSetup(kSetupDatabase, read.file, "board.txt", state);
    opened = From(state);
    return state.error;
}

TEST(SetupRoundTripProperty, EveryChipsRandomSetUpsComeBackAsTheyWereSaved) {
    const ChipList list = LoadChipList(kSetupDatabase);
    ASSERT_FALSE(list.error) << *list.error;
    ASSERT_GT(list.names.size(), 600u);
    std::vector<RoundTrip> faults;
    int trips = 0;
    std::map<std::string, int> keyLines;  // how often each key was saved, to show the draws reach them all
    for (std::size_t c = 0; c < list.names.size(); ++c) {
        const std::string& chip = list.names[c];
        SetupState fresh;
        FreshState(kSetupDatabase, chip, fresh);
        ASSERT_FALSE(fresh.error) << chip << ": " << *fresh.error;
        for (int draw = 0; draw < kDrawsPerChip && faults.size() < 20; ++draw) {
            RoundTrip trip{"", chip, draw, "", ""};
            const HeaderChoices choices = test::RandomSetup(test::SetupSeed(chip, draw), fresh.offer,
                                                            fresh.selected.profile, fresh.options);
            Made made = From(fresh);
            if (auto error = Apply(fresh, choices, made)) {
                trip.fault = "the drawn choices are refused: " + *error;
                trip.saved = SetupText(chip, choices);
                faults.push_back(trip);
                continue;
            }
            trip.saved = SavedText(fresh, made);
            std::istringstream lines(trip.saved);
            for (std::string line; std::getline(lines, line);) ++keyLines[line.substr(0, line.find(' '))];
            Made opened;
            // The whole path once on every fourth chip; reading the database
            // is most of a trip's cost.
            const auto error = draw == 0 && c % 4 == 0 ? OpenFromTheDatabase(trip.saved, opened)
                                                       : OpenOver(fresh, trip.saved, opened);
            ++trips;
            if (error) {
                trip.fault = "cannot open: " + *error;
                faults.push_back(trip);
                continue;
            }
            trip.savedAgain = SavedText(fresh, opened);
            const std::vector<std::string> direct = Header(fresh, made), reopened = Header(fresh, opened);
            if (trip.savedAgain != trip.saved)
                trip.fault = "saved again, the file differs";
            else if (reopened != direct)
                trip.fault = "the header differs:\n--- direct:\n" + Lines(direct) + "--- opened:\n" + Lines(reopened);
            else if (Warnings(fresh, opened) != Warnings(fresh, made))
                trip.fault = "the warnings differ:\n--- direct:\n" + Lines(Warnings(fresh, made)) +
                             "--- opened:\n" + Lines(Warnings(fresh, opened));
            else
                continue;
            if (trip.savedAgain == trip.saved) trip.savedAgain.clear();
            faults.push_back(trip);
        }
    }
    for (const RoundTrip& trip : faults) ADD_FAILURE() << trip;
    EXPECT_EQ(trips, static_cast<int>(list.names.size()) * kDrawsPerChip);
    RecordProperty("roundTrips", trips);
    // Every key that a saved file can hold was saved many times ("port" is
    // read only: files are saved pin by pin).
    for (const Choice& key : Choices()) {
        if (std::string(key.key) == "port") continue;
        EXPECT_GE(keyLines[key.key], 100) << key.key;
    }
}

}  // namespace test_setup_roundtrip
