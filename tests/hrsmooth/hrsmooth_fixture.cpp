#include "hrsmooth_fixture.hpp"

#include "console_capture.hpp"
#include "file_names.hpp"
#include "hrsmooth_run.hpp"

#include <filesystem>

std::string crlf_lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string hrm_file(const std::string& length_line, const std::string& interval_line,
                     std::initializer_list<std::string> samples)
{
    std::string text =
        crlf_lines({"[Params]", length_line, interval_line, "[Note]", "Easy ride", "[HRData]"});
    for (const std::string& s : samples)
        text += s + "\r\n";
    return text;
}

const std::string seven_sample_ride =
    hrm_file("Length=0:00:30.0", "Interval=5", {"110", "167", "103", "81", "93", "122", "63"});
// The final "" makes crlf_lines add a bare CR LF, the extra line end written after the last
// sample.
const std::string seven_sample_ride_in_mode_7 = crlf_lines(
    {"[Params]", "Length=0:00:30.0", "Interval=5", "[Note]", "Filtered (mode 7): Easy ride",
     "[HRData]", "110", "167", "103", "105", "93", "122", "63", ""});

SmoothResult HrsmoothRun::run(const std::vector<std::string>& args, const std::string& output_name)
{
    // File names in the arguments are relative to the test's folder, as from a shell started there.
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder is process-wide, so it is set back right after the run, before the output
    // path is built from dir.path.
    std::filesystem::current_path(dir.path);
    const ToolResult r = run_in_process(run_hrsmooth, "hrsmooth", args);
    std::filesystem::current_path(before);
    const std::filesystem::path out = dir.path / native_path(output_name);
    std::error_code ec;  // a name too long for the system is no file either
    return SmoothResult{r.status, r.console,
                        std::filesystem::is_regular_file(out, ec) ? read_file(out) : "<none>"};
}

SmoothResult HrsmoothRun::smooth(const std::string& mode, const std::string& input)
{
    write_file(dir.path / "in.hrm", input);
    SmoothResult result = run({mode, "in.hrm", "out.hrm"});
    // EXPECT rather than ASSERT: a changed input fails the test, but the result is still returned
    // for the caller's own checks.
    EXPECT_EQ(read_file(dir.path / "in.hrm"), input) << "the input is never changed";
    return result;
}

void HrsmoothRun::expect_runs(const std::string& mode, const std::vector<SmoothCase>& cases)
{
    for (const SmoothCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SmoothResult r = smooth(mode, c.input);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.console, c.console);
        // Compared as a whole; a mismatch reports sizes rather than megabytes of bytes.
        EXPECT_TRUE(r.output == c.output) << "the output differs; " << r.output.size()
                                          << " bytes where " << c.output.size() << " are due";
    }
}
