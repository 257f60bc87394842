// The pieces of watchsmooth: result names, wildcards, the heart-rate field, the bytes-in,
// bytes-out entry.
#include "file_patterns.hpp"
#include "temp_dir.hpp"
#include "watch_fixture.hpp"
#include "watch_layout.hpp"
#include "watch_smooth.hpp"
#include "watchsmooth_run.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Each case expects result_name to put ".smoothed" (or ".working" when the flag is set) before the
// last extension of the name, keep that extension's letter case, and add ".hrm" when the name has
// none. "runs.d/ride" shows that a dot in the folder part is not an extension. ".hrm" shows that a
// leading dot is not one either, so the whole name is kept and ".smoothed.hrm" is added.
TEST(ResultName, BesideOrInFolder)
{
    const struct Case {
        const char* input;
        const char* folder;
        bool working;
        const char* result;
    } cases[] = {
        {"ride.hrm", "", false, "ride.smoothed.hrm"},
        {"ride.HRM", "", false, "ride.smoothed.HRM"},
        {"runs/2026/ride.hrm", "", false, "runs/2026/ride.smoothed.hrm"},
        {"runs.d/ride", "", false, "runs.d/ride.smoothed.hrm"},  // a dot in the folder only
        {".hrm", "", false, ".hrm.smoothed.hrm"},
        {"a.b.hrm", "", true, "a.b.working.hrm"},
        {"runs/ride.hrm", "out", false, "out/ride.smoothed.hrm"},
        {"runs/ride.hrm", "out/", false, "out/ride.smoothed.hrm"},
        {"runs\\ride.hrm", "", false, "runs\\ride.smoothed.hrm"},
    };
    for (const Case& c : cases) {
        // Labels any failure with the input name, because every case runs in the same loop.
        SCOPED_TRACE(c.input);
        EXPECT_EQ(result_name(c.input, c.folder, c.working), c.result);
    }
}

// Matching covers the whole name: "*" takes any run of characters, including none, and "?" takes
// exactly one. Letters compare regardless of case. "*a*a*a*a" fails on "banana" because it needs
// four a's and the name has only three.
TEST(FilePatterns, NamesMatch)
{
    const struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.hrm", "ride.hrm", true},
        {"*.hrm", "ride.HRM", true},
        {"*.hrm", "ride.hrm.bak", false},
        {"*.hrm", ".hrm", true},
        {"r?de.hrm", "ride.hrm", true},
        {"r?de.hrm", "rde.hrm", false},
        {"*a*a*", "banana", true},
        {"*a*a*a*a", "banana", false},
        {"ride.hrm", "ride.hrm", true},
        {"", "", true},
        {"*", "", true},
        {"?", "", false},
        {"é*", "É.hrm", false},  // only A to Z ignore case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.name);
        EXPECT_EQ(name_matches(c.pattern, c.name), c.matches);
    }
}

// The wildcard is expanded only within its own folder, and the results come back sorted by name.
// "b.hrm" is written first, yet "a.hrm" is expected first.
TEST(FilePatterns, ExpandedInTheirFolder)
{
    const TempDir dir = make_temp_dir();
    for (const char* name : {"b.hrm", "a.hrm", "c.txt"})
        write_file(dir.path / name, "");
    // A directory whose name matches the pattern is left out of the expected list, so only files
    // count.
    std::filesystem::create_directory(dir.path / "d.hrm");
    // The trailing slash lets each expected path be built as folder plus bare name.
    const std::string folder = dir.path.string() + "/";
    EXPECT_EQ(expand_file_argument(folder + "*.hrm"),
              (std::vector<std::string>{folder + "a.hrm", folder + "b.hrm"}));
    // A pattern that matches nothing comes back unchanged as a single entry, not as an empty list.
    EXPECT_EQ(expand_file_argument(folder + "*.gpx"), std::vector<std::string>{folder + "*.gpx"});
    // A name with no wildcard is returned as given.
    EXPECT_EQ(expand_file_argument(folder + "a.hrm"), std::vector<std::string>{folder + "a.hrm"});
    remove_temp_dir(dir);
}

// Where a heart rate field stops being a number is where hrsmooth's reading would stop.
TEST(SampleNumber, AsHrsmoothReadsIt)
{
    // A field counts only if all of it is a decimal number. It may have a sign, needs a digit on
    // at least one side of the point, and any exponent must use e or E and carry digits. Hex,
    // "nan", a trailing sign and a "d" exponent are refused.
    const struct Case {
        const char* field;
        bool number;
    } cases[] = {
        {"", false},   {"abc", false}, {"12abc", false}, {"-", false},   {".", false},
        {"1e", false}, {"1e+", false}, {"0x1A", false},  {"nan", false}, {"142", true},
        {"-5", true},  {"+5", true},   {".5", true},     {"5.", true},   {"71.49", true},
        {"1e2", true}, {"1E-2", true}, {"1d2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(is_sample_number(c.field), c.number);
    }
}

// A quoted field keeps the report one line, however the file spells it.
TEST(QuotedText, ControlBytesAndLength)
{
    // Plain text passes through unchanged.
    EXPECT_EQ(quoted_text("abc"), "abc");
    // CR, DEL and 0x1f each become \x followed by two lowercase hex digits, so a line end inside a
    // field cannot split the report.
    EXPECT_EQ(quoted_text("1\r7\x7f\x1f"), "1\\x0d7\\x7f\\x1f");
    EXPECT_EQ(quoted_text(std::string(24, 'x')), std::string(24, 'x'));
    // 24 bytes is the longest text kept whole. At 25 bytes the text is cut to 24 and "..." is
    // added.
    EXPECT_EQ(quoted_text(std::string(25, 'x')), std::string(24, 'x') + "...");
    // Bytes from 0x80 upward, here UTF-8 letters, are neither escaped nor cut.
    EXPECT_EQ(quoted_text("Été"), "Été");
}

// The entry the page calls: bytes in, bytes out, and hrsmooth's files gone afterwards.
TEST(WatchBytes, InAndOut)
{
    const TempDir dir = make_temp_dir();
    WatchForm form;
    form.columns = 4;
    // The work folder does not exist beforehand. The emptiness check at the end shows that the
    // call leaves nothing in its parent.
    const std::string work = (dir.path / "work").string();
    // The input is a four-column watch file holding the seven rates, and the mode is 3.
    const WatchResult r = smooth_watch_bytes(watch_file(form, seven_rates), 3, work);
    EXPECT_EQ(r.status, watch_ok);
    // The expected result keeps the layout, carries the rates smoothed in mode 3, and rewrites the
    // note as "Filtered (mode 3): " followed by the old note.
    EXPECT_EQ(r.bytes, watch_file(form, seven_rates_in_mode_3, "Filtered (mode 3): Easy ride"));
    EXPECT_EQ(r.report, "two-digit hours; 4 columns, heart rate first (SMode=000000000); 7 heart "
                        "rates smoothed in mode 3");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));

    // A Ctrl-Z as the first byte leaves no text to read, so the call is refused and returns no
    // bytes.
    const WatchResult bad = smooth_watch_bytes("\x1a[Params]", 3, work);
    EXPECT_EQ(bad.status, watch_refused) << "Ctrl-Z ends the text: hrsmooth finds nothing";
    EXPECT_EQ(bad.bytes, "");
    remove_temp_dir(dir);
}

// The text after a Ctrl-Z is not read, but it is kept.
TEST(WatchBytes, AfterCtrlZ)
{
    const TempDir dir = make_temp_dir();
    WatchForm form;
    form.columns = 2;
    // The tail holds control bytes and words after the Ctrl-Z. They must come back byte for byte,
    // after the smoothed text.
    const std::string tail = "\x1a\x01\x02 not text";
    const WatchResult r =
        smooth_watch_bytes(watch_file(form, seven_rates) + tail, 3, (dir.path / "w").string());
    EXPECT_EQ(r.status, watch_ok) << r.report;
    EXPECT_EQ(r.bytes,
              watch_file(form, seven_rates_in_mode_3, "Filtered (mode 3): Easy ride") + tail);
    remove_temp_dir(dir);
}

}  // namespace
