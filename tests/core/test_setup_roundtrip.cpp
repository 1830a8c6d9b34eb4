// The round-trip guarantee: on every chip of the bundled database, seeded
// random set-ups of every kind of choice, each saved as a set-up file, read
// back and saved again, give the same file byte for byte, and the opened file
// gives the header and the warnings that the choices gave directly.

#include "core/chip/chip_database.h"
#include "core/choices/choice_warnings.h"
#include "core/setup/setup_file.h"
#include "core/setup/setup_state.h"
#include "random_setup.h"
#include "test_setup_support.h"

using namespace pinforge;
using namespace pinforge::setup;
using pinforge::test::kSetupDatabase;

namespace {

// Set-ups per chip. Each costs a few tens of microseconds; the chip's
// selection, done once, costs more.
constexpr int kDrawsPerChip = 40;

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

// The state that opening `text` gives, from the state chip selection left,
// as OpenSetup gives it without reading the database again.
std::optional<std::string> OpenOver(const SetupState& fresh, const std::string& text, SetupState& opened) {
    const SetupRead read = ParseSetupText(text, "board.txt");
    if (read.error) return read.error;
    opened = fresh;
    return ApplyHeaderChoices(ChoicesOf(read.file), opened.offer, opened.selected.profile, opened.options,
                              opened.selected.ports);
}

TEST(SetupRoundTripProperty, EveryChipsRandomSetUpsComeBackAsTheyWereSaved) {
    const ChipList list = LoadChipList(kSetupDatabase);
    ASSERT_FALSE(list.error) << *list.error;
    ASSERT_GT(list.names.size(), 600u);
    std::vector<RoundTrip> faults;
    int trips = 0;
    std::map<std::string, int> keyLines;  // how often each key was saved, to show the draws reach them all
    for (const std::string& chip : list.names) {
        SetupState fresh;
        FreshState(kSetupDatabase, chip, fresh);
        ASSERT_FALSE(fresh.error) << chip << ": " << *fresh.error;
        for (int draw = 0; draw < kDrawsPerChip && faults.size() < 20; ++draw) {
            RoundTrip trip{"", chip, draw, "", ""};
            const HeaderChoices choices = test::RandomSetup(test::SetupSeed(chip, draw), fresh.offer,
                                                            fresh.selected.profile, fresh.options);
            SetupState made = fresh;
            if (auto error = ApplyHeaderChoices(choices, made.offer, made.selected.profile, made.options,
                                                made.selected.ports)) {
                trip.fault = "the drawn choices are refused: " + *error;
                trip.saved = SetupText(chip, choices);
                faults.push_back(trip);
                continue;
            }
            trip.saved = SetupTextFor(made);
            std::istringstream lines(trip.saved);
            for (std::string line; std::getline(lines, line);) ++keyLines[line.substr(0, line.find(' '))];
            SetupState opened;
            // The whole opening path, database and chip lookup included, once per chip.
            if (draw == 0) {
                const SetupRead read = ParseSetupText(trip.saved, "board.txt");
                if (!read.error) OpenSetup(kSetupDatabase, read.file, "board.txt", opened);
                if (auto error = read.error ? read.error : opened.error) trip.fault = "cannot open: " + *error;
            } else if (auto error = OpenOver(fresh, trip.saved, opened)) {
                trip.fault = "cannot open: " + *error;
            }
            ++trips;
            if (!trip.fault.empty()) {
                faults.push_back(trip);
                continue;
            }
            trip.savedAgain = SetupTextFor(opened);
            const std::vector<std::string> direct = HeaderFor(made), reopened = HeaderFor(opened);
            if (trip.savedAgain != trip.saved)
                trip.fault = "saved again, the file differs";
            else if (reopened != direct)
                trip.fault = "the header differs:\n--- direct:\n" + Lines(direct) + "--- opened:\n" + Lines(reopened);
            else if (HeaderWarningsFor(opened) != HeaderWarningsFor(made))
                trip.fault = "the warnings differ:\n--- direct:\n" + Lines(HeaderWarningsFor(made)) +
                             "--- opened:\n" + Lines(HeaderWarningsFor(opened));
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

}  // namespace
