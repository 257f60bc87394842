/*
 * Builds the text of watch heart-rate files from a WatchForm of layout choices, so tests can write
 * inputs and predict results with the same function. watch_file lays out a header, a note, the
 * sample rows and a lap section. A result is predicted by calling it again with the mode-3 rates
 * and the prefixed note, because every other byte depends only on the form and the row index. The
 * season helpers write twenty such files, build the console text a run over them should print, and
 * check the output folder. The fixture methods run watchsmooth inside the test's temporary folder
 * and read back what it left there.
 */
#include "watch_fixture.hpp"

#include "console_capture.hpp"
#include "watchsmooth_run.hpp"

#include <algorithm>
#include <filesystem>

const std::vector<std::string> seven_rates = {"110", "167", "103", "81", "93", "122", "63"};
const std::vector<std::string> seven_rates_in_mode_3 = {"110", "167", "103", "101",
                                                        "93",  "122", "63"};

std::string watch_file(const WatchForm& form, const std::vector<std::string>& rates,
                       const std::string& note)
{
    const std::string& e = form.line_end;
    std::string text = "[Params]" + e + "Version=106" + e + form.smode + e + form.length + e +
                       form.interval + e + e + "[Note]" + e + note + e + e + "[HRData]" + e;
    std::vector<std::string> rows = rates;
    rows.push_back("99");  // beyond the count: stays as it is
    for (std::size_t r = 0; r < rows.size(); ++r) {
        text += form.indent + rows[r];
        // Each extra column is 100 times its column number plus the row index. With three columns
        // the fourth row (r = 3, rate 81) reads "81\t103\t203", and tests find rows by such
        // strings.
        for (std::size_t c = 1; c < form.columns; ++c)
            text += form.separator + std::to_string(100 * c + r);
        text += e;
    }
    // The lap line is fixed, so it is the same in inputs and predicted results.
    return text + e + "[IntTimes]" + e + "00:00:30.0\t101\t99\t110\t167" + e;
}

namespace {

WatchForm season_form()
{
    WatchForm form;
    form.columns = 4;
    form.smode = "SMode=111000000";
    return form;
}

// ride01 to ride20: the season's names without their extension.
std::string season_ride(int i) { return "ride" + std::to_string(100 + i).substr(1); }

}  // namespace

SeasonFolder write_season_folder(const std::filesystem::path& folder)
{
    const std::string good = watch_file(season_form(), seven_rates);
    SeasonFolder season;
    for (int i = 1; i <= 20; ++i) {
        const std::string name = season_ride(i) + ".hrm";
        // ride13.hrm keeps only the first half of the bytes, which the expected console line
        // reports as 2 rows against 7 samples; the other nineteen are full copies of one text.
        write_file(folder / name, i == 13 ? good.substr(0, good.size() / 2) : good);
        season.names.push_back(name);
        // Lines are appended in the order of the names, which is the order the tests pass them, so
        // season.console is the whole console of the run.
        season.console +=
            name + (i == 13 ? ": error: the header's length and interval give 7 samples, the "
                              "file has 2 rows; nothing written\r\n"
                            : ": two-digit hours; heart rate, speed, cadence, altitude; 7 heart "
                              "rates smoothed in mode 3 -> out/" +
                                  season_ride(i) + ".smoothed.hrm\r\n");
    }
    return season;
}

void expect_season_results(const std::filesystem::path& out)
{
    const std::string result =
        watch_file(season_form(), seven_rates_in_mode_3, "Filtered (mode 3): Easy ride");
    std::vector<std::string> found;
    // Every entry in out, whatever its name, must hold the predicted result, so a stray working
    // copy fails here as well as in the name list.
    for (const auto& entry : std::filesystem::directory_iterator(out)) {
        EXPECT_EQ(read_file(entry.path()), result) << entry.path();
        found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> expected;
    // The two-digit numbers sort as text, so this list is already in the order of the sorted names
    // found.
    for (int i = 1; i <= 20; ++i)
        if (i != 13)
            expected.push_back(season_ride(i) + ".smoothed.hrm");
    EXPECT_EQ(found, expected);
}

WatchRun WatchsmoothTest::run(const std::vector<std::string>& args)
{
    const std::filesystem::path before = std::filesystem::current_path();
    // Relative names in args and in the tool's output paths resolve in the test's folder; the
    // previous directory is put back before returning.
    std::filesystem::current_path(dir.path);
    const ToolResult r = run_in_process(run_watchsmooth, "watchsmooth", args);
    std::filesystem::current_path(before);
    return {r.status, r.console};
}

std::string WatchsmoothTest::file(const std::string& name)
{
    const std::filesystem::path path = dir.path / name;
    return std::filesystem::is_regular_file(path) ? read_file(path) : "<none>";
}

std::vector<std::string> WatchsmoothTest::names()
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        found.push_back(entry.path().filename().string());
    // Sorted because directory_iterator gives no fixed order; folders such as out are listed too.
    std::sort(found.begin(), found.end());
    return found;
}
