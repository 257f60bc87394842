// Watch files made from a few choices, and watchsmooth run in this process in a fresh folder.
#pragma once

#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// How a watch writes its file.
struct WatchForm {
    std::string length = "Length=00:00:30.0";
    std::string interval = "Interval=5";
    std::string smode = "SMode=000000000";
    std::size_t columns = 1;  // numbers on each sample row, the heart rate first
    std::string separator = "\t";
    std::string line_end = "\r\n";
    std::string indent;  // blanks before each row
};

// Seven heart rates, 30 seconds at 5; what mode 3 writes for them (only the middle one changes:
// the exact weighted sum 100.5 is written as 101); and an eighth row beyond the count.
extern const std::vector<std::string> seven_rates;
extern const std::vector<std::string> seven_rates_in_mode_3;

// The file in `form` with `rates` as the heart rates of its rows and `note` as its note: each
// row's other columns are fixed numbers, an eighth row follows the count, and a lap section
// ends the file.
std::string watch_file(const WatchForm& form, const std::vector<std::string>& rates,
                       const std::string& note = "Easy ride");

// A season's folder: twenty watch files, ride01.hrm to ride20.hrm (four columns, two-digit hours),
// written into `folder`, ride13.hrm cut short. Returns their names and what `watchsmooth -o out 3`
// prints for them; its status is 3.
struct SeasonFolder {
    std::vector<std::string> names;
    std::string console;
};
SeasonFolder write_season_folder(const std::filesystem::path& folder);

// Checks that `out` holds the nineteen results of the season's good files and nothing else.
void expect_season_results(const std::filesystem::path& out);

struct WatchRun {
    int status;
    std::string console;
};

class WatchsmoothTest : public ::testing::Test {
protected:
    void SetUp() override { dir = make_temp_dir(); }
    void TearDown() override { remove_temp_dir(dir); }

    // watchsmooth with `args`, run in the test's folder.
    WatchRun run(const std::vector<std::string>& args);
    // The bytes of a file in the test's folder, or "<none>".
    std::string file(const std::string& name);
    // The names in the test's folder, sorted.
    std::vector<std::string> names();

    TempDir dir;
};
