// Whole runs of run_watchsmooth in this process: console lines, statuses and the files left.
#include "console_capture.hpp"
#include "hrsmooth_run.hpp"
#include "watch_fixture.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Each result's note is the input's note, "Easy ride", with this prefix for mode 3.
const std::string smoothed_note = "Filtered (mode 3): Easy ride";

// Every form a watch writes comes out as the same file with the heart rates of mode 3 put in:
// the other columns, separators, line ends, the row beyond the count and the laps unchanged.
TEST_F(WatchsmoothTest, WatchFormsKeepAllButTheHeartRate)
{
    // Every form keeps seven samples: the count is length over interval plus one, so 30 / 5 + 1 =
    // 7, and the long cases scale the interval with the length, e.g. 10:00:00.0 is 36000 seconds
    // and 36000 / 6000 + 1 = 7.
    const struct Case {
        const char* name;
        WatchForm form;
        std::string found;  // the report's words before the count
    } cases[] = {
        {"one-digit hours, two columns, LF",
         {"Length=0:00:30.0", "Interval=5", "SMode=100000000", 2, "\t", "\n", ""},
         "one-digit hours; heart rate, speed"},
        {"two-digit hours, one column, LF",
         {"Length=00:00:30.0", "Interval=5", "SMode=000000000", 1, "\t", "\n", ""},
         "two-digit hours; heart rate alone"},
        {"two columns, tab, CR LF",
         {"Length=00:00:30.0", "Interval=5", "SMode=100000000", 2, "\t", "\r\n", ""},
         "two-digit hours; heart rate, speed"},
        {"three columns, blank, LF",
         {"Length=00:00:30.0", "Interval=5", "SMode=110000000", 3, " ", "\n", ""},
         "two-digit hours; heart rate, speed, cadence"},
        {"four columns, two blanks, rows indented, CR LF",
         {"Length=00:00:30.0", "Interval=5", "SMode=111000000", 4, "  ", "\r\n", "  "},
         "two-digit hours; heart rate, speed, cadence, altitude"},
        {"five columns, tab, LF",
         {"Length=00:00:30.0", "Interval=5", "SMode=111100000", 5, "\t", "\n", ""},
         "two-digit hours; heart rate, speed, cadence, altitude, power"},
        {"six columns, blank and tab, CR LF",
         {"Length=00:00:30.0", "Interval=5", "SMode=111110000", 6, " \t", "\r\n", "\t"},
         "two-digit hours; heart rate, speed, cadence, altitude, power, power balance and "
         "pedalling index"},
        {"seven columns, tab, CR LF",
         {"Length=00:00:30.0", "Interval=5", "SMode=111110010", 7, "\t", "\r\n", ""},
         "two-digit hours; heart rate, speed, cadence, altitude, power, power balance and "
         "pedalling index, air pressure"},
        {"columns the SMode flags do not name",
         {"Length=00:00:30.0", "Interval=5", "SMode=000000000", 3, "\t", "\r\n", ""},
         "two-digit hours; 3 columns, heart rate first (SMode=000000000)"},
        {"hour 01: one hour, not ten or none",
         {"Length=01:00:00.0", "Interval=600", "SMode=100000000", 2, "\t", "\r\n", ""},
         "two-digit hours; heart rate, speed"},
        {"ten hours or more: hours read whole",
         {"Length=10:00:00.0", "Interval=6000", "SMode=100000000", 2, "\t", "\r\n", ""},
         "hours of ten or more, read whole; heart rate, speed"},
        {"hundred hours",
         {"Length=100:00:00.0", "Interval=60000", "SMode=100000000", 2, "\t", "\n", ""},
         "hours of ten or more, read whole; heart rate, speed"},
    };
    // Each case rewrites ride.hrm while the previous case's ride.smoothed.hrm is still there,
    // which is why the run passes --force.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = watch_file(c.form, seven_rates);
        write_file(dir.path / "ride.hrm", input);
        const WatchRun r = run({"--force", "3", "ride.hrm"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.console, "ride.hrm: " + c.found +
                                 "; 7 heart rates smoothed in mode 3 -> ride.smoothed.hrm\r\n");
        // Only the heart rates and the note differ between input and result, so the expectation is
        // watch_file with the mode-3 rates.
        EXPECT_EQ(file("ride.smoothed.hrm"),
                  watch_file(c.form, seven_rates_in_mode_3, smoothed_note));
        // The input must come through the run byte for byte.
        EXPECT_EQ(file("ride.hrm"), input);
        EXPECT_EQ(names(), (std::vector<std::string>{"ride.hrm", "ride.smoothed.hrm"}))
            << "no working file is left";
    }
}

// A file hrsmooth already reads (one-digit hours, the heart rate alone) is its own working copy:
// its result is hrsmooth's output for it, byte for byte, CR LF line ends and the empty line after
// the last sample included, whatever the line ends of the file.
TEST_F(WatchsmoothTest, OneColumnFileAsHrsmoothWritesIt)
{
    for (const char* line_end : {"\r\n", "\n"}) {
        SCOPED_TRACE(line_end[0] == '\r' ? "CR LF" : "LF");
        WatchForm form;
        // One-digit hours with the default single column is the form described above as the one
        // hrsmooth reads directly.
        form.length = "Length=0:00:30.0";
        form.line_end = line_end;
        const std::string input = watch_file(form, seven_rates);
        write_file(dir.path / "ride.hrm", input);
        ASSERT_EQ(run({"--force", "3", "ride.hrm"}).status, 0);
        const std::string ours = file("ride.smoothed.hrm");

        // hrsmooth is run by hand on the same input, in the test's folder, to give the reference
        // bytes in h.hrm.
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(dir.path);
        const ToolResult h = run_in_process(run_hrsmooth, "hrsmooth", {"3", "ride.hrm", "h.hrm"});
        std::filesystem::current_path(before);
        ASSERT_EQ(h.status, 0);
        EXPECT_EQ(ours, file("h.hrm"));
        // The last smoothed rate, 63, is followed by CR LF and an empty line even for LF input, so
        // here the row 99 does not follow it as it does in watch_file's layout.
        EXPECT_NE(ours.find("\r\n63\r\n\r\n"), std::string::npos);
    }
}

// Every input that is refused: one line with the reason, its status, and nothing written.
TEST_F(WatchsmoothTest, BadInputsWriteNothing)
{
    WatchForm three;
    three.columns = 3;
    const std::string good = watch_file(three, seven_rates);
    // Replaces the first occurrence of `from`, which must be present. The strings used pick rows
    // by their fixed extra columns, e.g. "81\t103\t203" is row 4 and "63\t106\t206" is row 7.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    // Sixty seconds at 5 give 60 / 5 + 1 = 13 samples against the 8 rows written.
    WatchForm minute = three;
    minute.length = "Length=00:01:00.0";
    WatchForm one_short = three;  // 40 seconds at 5 give 9 samples, one more than the rows
    one_short.length = "Length=00:00:40.0";
    WatchForm beats = three;
    beats.interval = "Interval=238";
    const struct Case {
        const char* name;
        std::string input;
        // 3 when watchsmooth refuses the file itself, 4 when hrsmooth refuses the working copy it
        // was given.
        int status;
        std::string report;
    } cases[] = {
        {"a row with fewer columns", replaced(good, "81\t103\t203", "81\t103"), 3,
         "sample row 4 has 2 numbers, row 1 3"},
        {"a row with more columns", replaced(good, "63\t106\t206", "63\t106\t206\t1"), 3,
         "sample row 7 has 4 numbers, row 1 3"},
        {"a word for a heart rate", replaced(good, "167\t101", "abc\t101"), 3,
         "sample row 2 begins with \"abc\", not a heart rate"},
        {"a number with letters after it", replaced(good, "167\t101", "167b\t101"), 3,
         "sample row 2 begins with \"167b\", not a heart rate"},
        {"a bare CR in a heart rate", replaced(good, "167\t101", "1\r67\t101"), 3,
         "sample row 2 begins with \"1\\x0d67\", not a heart rate"},
        {"an empty row among the samples", replaced(good, "103\t102\t202", " "), 3,
         "sample row 3 is empty"},
        {"fewer rows than the count", watch_file(minute, seven_rates), 3,
         "the header's length and interval give 13 samples, the file has 8 rows"},
        {"one row fewer than the count", watch_file(one_short, seven_rates), 3,
         "the header's length and interval give 9 samples, the file has 8 rows"},
        {"beat-to-beat times", watch_file(beats, seven_rates), 3,
         "Interval=238 marks beat-to-beat (R-R) times, not heart rates"},
        {"a binary file",
         "\x7f"
         "ELF\x02\x01\x01" +
             std::string(1, '\0') + "\x03",
         3, "the file holds binary bytes, not HRM text"},
        {"control bytes without a NUL", "[Params]\r\n\x01\x02\x03\x04\x05\x06", 3,
         "the file holds binary bytes, not HRM text"},
        {"an empty file", "", 3, "the file is empty"},
        {"no interval: hrsmooth's status 6", replaced(good, "Interval=5", "Interval=0"), 4,
         "hrsmooth refused the working copy with status 6: Error reading exercise/interval "
         "times."},
        {"too short: hrsmooth's status 7", replaced(good, "Length=00:00:30.0", "Length=00:00:29.9"),
         4, "hrsmooth refused the working copy with status 7: Error: too few data points."},
        {"no note: hrsmooth's status 5", replaced(good, "[Note]", "[Notes"), 4,
         "hrsmooth refused the working copy with status 5: Error reading input file"},
    };
    // No --force is passed: a refused file must leave no result, so no case meets a result left by
    // another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(dir.path / "ride.hrm", c.input);
        const WatchRun r = run({"3", "ride.hrm"});
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.console, "ride.hrm: error: " + c.report + "; nothing written\r\n");
        // Only the input may remain, so neither a result nor a working copy is left behind after a
        // refusal.
        EXPECT_EQ(names(), std::vector<std::string>{"ride.hrm"});
        EXPECT_EQ(file("ride.hrm"), c.input);
    }
}

// One broken file among good ones: the good ones are written, each file has its line in order,
// and the status is the highest of the files'.
TEST_F(WatchsmoothTest, ManyFilesOneBroken)
{
    WatchForm two;
    two.columns = 2;
    const std::string good = watch_file(two, seven_rates);
    std::string broken = good;
    // 10 is the length of "Interval=5". An interval of 0 passes watchsmooth's own checks and is
    // then refused by hrsmooth with status 6.
    broken.replace(broken.find("Interval=5"), 10, "Interval=0");
    write_file(dir.path / "a.hrm", good);
    write_file(dir.path / "b.hrm", broken);
    write_file(dir.path / "c.hrm", good);
    write_file(dir.path / "d.hrm", "");
    const WatchRun r = run({"3", "a.hrm", "b.hrm", "c.hrm", "d.hrm"});
    // The four files give 0, 4, 0 and 3, and the run returns the highest of them, 4.
    EXPECT_EQ(r.status, 4);
    // Two columns with the default SMode flags are reported by their count, not by name.
    const std::string done = "two-digit hours; 2 columns, heart rate first (SMode=000000000); 7 "
                             "heart rates smoothed in mode 3 -> ";
    // Each file has one line, in the order given, and a failure does not stop the files after it.
    EXPECT_EQ(r.console,
              "a.hrm: " + done +
                  "a.smoothed.hrm\r\n"
                  "b.hrm: error: hrsmooth refused the working copy with status 6: Error reading "
                  "exercise/interval times.; nothing written\r\n"
                  "c.hrm: " +
                  done +
                  "c.smoothed.hrm\r\n"
                  "d.hrm: error: the file is empty; nothing written\r\n");
    // a.hrm and c.hrm have the same input, so they share one expected result.
    const std::string smoothed = watch_file(two, seven_rates_in_mode_3, smoothed_note);
    EXPECT_EQ(file("a.smoothed.hrm"), smoothed);
    EXPECT_EQ(file("c.smoothed.hrm"), smoothed);
    EXPECT_EQ(names(), (std::vector<std::string>{"a.hrm", "a.smoothed.hrm", "b.hrm", "c.hrm",
                                                 "c.smoothed.hrm", "d.hrm"}));

    write_file(dir.path / "e.hrm", "");
    EXPECT_EQ(run({"3", "missing.hrm", "e.hrm"}).status, 3) << "the highest, not the last";
}

// An existing result stops the file with status 2 and is left as it was; --force replaces it.
TEST_F(WatchsmoothTest, ResultsAreReplacedOnlyWhenAsked)
{
    const std::string input = watch_file(WatchForm{}, seven_rates);
    write_file(dir.path / "ride.hrm", input);
    write_file(dir.path / "ride.smoothed.hrm", "mine");
    WatchRun r = run({"3", "ride.hrm"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.console, "ride.hrm: error: ride.smoothed.hrm exists (--force replaces it); "
                         "nothing written\r\n");
    EXPECT_EQ(file("ride.smoothed.hrm"), "mine");

    // --force is accepted after the mode too.
    r = run({"3", "--force", "ride.hrm"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(file("ride.smoothed.hrm"),
              watch_file(WatchForm{}, seven_rates_in_mode_3, smoothed_note));
}

// A result that would be one of the inputs is never written, --force or not.
TEST_F(WatchsmoothTest, AnInputIsNeverReplaced)
{
    const std::string input = watch_file(WatchForm{}, seven_rates);
    write_file(dir.path / "ride.hrm", input);
    write_file(dir.path / "ride.smoothed.hrm", input);
    // ride.smoothed.hrm is both an input and ride.hrm's result, so ride.hrm is refused even with
    // --force. ride.smoothed.hrm itself is still smoothed into ride.smoothed.smoothed.hrm.
    const WatchRun r = run({"--force", "3", "ride.hrm", "ride.smoothed.hrm"});
    EXPECT_EQ(r.status, 2);
    // Only the first line is checked; the second file's line follows it.
    EXPECT_EQ(r.console.substr(0, r.console.find("\r\n")),
              "ride.hrm: error: its result ride.smoothed.hrm would replace an input; nothing "
              "written");
    EXPECT_EQ(file("ride.smoothed.hrm"), input);
    EXPECT_EQ(file("ride.smoothed.smoothed.hrm"),
              watch_file(WatchForm{}, seven_rates_in_mode_3, smoothed_note));
}

// Two files of one name from different folders, sent to one folder: the second does not replace
// the first's result, --force or not; nor does a file given twice.
TEST_F(WatchsmoothTest, OneResultPerRun)
{
    WatchForm two;
    two.columns = 2;
    std::filesystem::create_directory(dir.path / "a");
    std::filesystem::create_directory(dir.path / "b");
    std::filesystem::create_directory(dir.path / "out");
    write_file(dir.path / "a" / "ride.hrm", watch_file(WatchForm{}, seven_rates));
    write_file(dir.path / "b" / "ride.hrm", watch_file(two, seven_rates));
    // Both ride.hrm files map to out/ride.smoothed.hrm, and a/ride.hrm is given again at the end.
    const WatchRun r = run({"--force", "-o", "out", "3", "a/ride.hrm", "b/ride.hrm", "a/ride.hrm"});
    EXPECT_EQ(r.status, 2);
    const std::string second = "error: its result out/ride.smoothed.hrm is an earlier file's "
                               "result; nothing written\r\n";
    // The first line, the success of a/ride.hrm, is skipped by starting just after its CR LF.
    EXPECT_EQ(r.console.substr(r.console.find("\r\n") + 2),
              "b/ride.hrm: " + second + "a/ride.hrm: " + second);
    // The result still holds the one-column file from a, not the two-column file from b.
    EXPECT_EQ(file("out/ride.smoothed.hrm"),
              watch_file(WatchForm{}, seven_rates_in_mode_3, smoothed_note));
}

TEST_F(WatchsmoothTest, OutputFolder)
{
    const std::string input = watch_file(WatchForm{}, seven_rates);
    write_file(dir.path / "ride.hrm", input);
    std::filesystem::create_directory(dir.path / "out");
    // Three spellings of the output folder, one with a trailing slash. The second and third need
    // --force because the first already wrote the result.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-o", "out", "3", "ride.hrm"},
          std::vector<std::string>{"--output", "out/", "--force", "3", "ride.hrm"},
          std::vector<std::string>{"--output=out", "--force", "3", "ride.hrm"}}) {
        SCOPED_TRACE(args[0]);
        const WatchRun r = run(args);
        EXPECT_EQ(r.status, 0) << r.console;
        EXPECT_EQ(file("out/ride.smoothed.hrm"),
                  watch_file(WatchForm{}, seven_rates_in_mode_3, smoothed_note));
        // Nothing is written beside the input when an output folder is given.
        EXPECT_EQ(names(), (std::vector<std::string>{"out", "ride.hrm"}));
    }
    const WatchRun r = run({"-o", "nowhere", "3", "ride.hrm"});
    EXPECT_EQ(r.status, 2);
    // A folder that does not exist gives status 2 and this one line, with no line for the file.
    EXPECT_EQ(r.console, "Error: nowhere is not a folder.\r\n");
}

TEST_F(WatchsmoothTest, WorkingCopy)
{
    WatchForm form;
    form.columns = 3;
    write_file(dir.path / "ride.hrm", watch_file(form, seven_rates));
    const WatchRun r = run({"--working-copy", "3", "ride.hrm"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.console, "ride.hrm: two-digit hours; 3 columns, heart rate first "
                         "(SMode=000000000); working copy written -> ride.working.hrm\r\n");
    // The working copy is the input with one-digit hours and the same single column, rates not
    // smoothed; the note and the laps stay.
    WatchForm working;
    working.length = "Length=0:00:30.0";
    EXPECT_EQ(file("ride.working.hrm"), watch_file(working, seven_rates));

    // Ten hours at 6000 seconds still gives seven samples, so the refusal comes only from the
    // hours having no one-digit form, with status 3.
    form.length = "Length=10:00:00.0";
    form.interval = "Interval=6000";
    write_file(dir.path / "long.hrm", watch_file(form, seven_rates));
    const WatchRun l = run({"--working-copy", "3", "long.hrm"});
    EXPECT_EQ(l.status, 3);
    EXPECT_EQ(l.console, "long.hrm: error: a length of ten hours or more has no one-digit form; "
                         "nothing written\r\n");
}

TEST_F(WatchsmoothTest, ArgumentsAndModes)
{
    // Without both a mode and a file the usage is printed with status 1. Modes above 7 or below 0
    // are set to the limit and the run goes on. "--" ends the options, so "-ride.hrm" is a name,
    // here of a missing file, with status 2.
    const struct Case {
        std::vector<std::string> args;
        int status;
        std::string console_begins;
    } cases[] = {
        {{}, 1, "watchsmooth "},
        {{"3"}, 1, "watchsmooth "},
        {{"--help"}, 0, "watchsmooth "},
        {{"--version"}, 0, "watchsmooth " HRM_EXPECTED_VERSION " - smooth the heart rate"},
        {{"--fast", "3", "ride.hrm"}, 1, "Error: unknown option --fast.\r\nwatchsmooth "},
        {{"3", "ride.hrm", "-o"}, 1, "Error: -o needs a folder.\r\n"},
        {{"9", "ride.hrm"}, 0, "Max filter number is 7. Setting to max...\r\nride.hrm: "},
        {{"-2", "ride.hrm"}, 0, "Min filter number is 0. Setting to min...\r\nride.hrm: "},
        {{"3", "--", "-ride.hrm"}, 2, "-ride.hrm: error: could not read it"},
    };
    // One shared input for all cases; only its result is removed between them.
    write_file(dir.path / "ride.hrm", watch_file(WatchForm{}, seven_rates));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
        // Removing the result lets cases without --force write it again.
        std::filesystem::remove(dir.path / "ride.smoothed.hrm");
        const WatchRun r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        // Only the start of the console is compared; what follows is left free.
        EXPECT_EQ(r.console.substr(0, c.console_begins.size()), c.console_begins) << r.console;
    }
    // Mode 9, set to 7, shows in both the report and the result's note.
    EXPECT_NE(run({"9", "--force", "ride.hrm"}).console.find("in mode 7"), std::string::npos);
    EXPECT_NE(file("ride.smoothed.hrm").find("Filtered (mode 7): "), std::string::npos);
    const WatchRun usage = run({});
    // The usage line follows a CR LF, so at least one line is printed before it.
    EXPECT_NE(usage.console.find(
                  "\r\nUsage: watchsmooth [-o DIR] [--force] [--working-copy] <filter mode #> "
                  "file...\r\nMode: 1 = 3 peak\r\n"),
              std::string::npos)
        << usage.console;
}

}  // namespace
