// hrsmooth and its files: line ends, long lines, header keys, file names and failing files.
#include "hrsmooth_fixture.hpp"

#include <filesystem>
#include <string>

namespace {

using namespace std::string_literals;

// Seven samples, which is as many as every passing case in this file expects for a length of
// 0:00:30.0 at an interval of 5; the same count passes for 0:00:34.9 at 5.0 in HeaderKeys.
const std::string samples = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n";
// Mode 0 writes the samples back as they were read, and one more CR LF follows the last sample;
// that extra pair is what sets written apart from samples.
const std::string written = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n\r\n";

// CR LF and bare LF are line ends, a bare CR is an ordinary byte, Ctrl-Z ends the input; NUL and
// other bytes are copied. Every line end comes out as CR LF.
TEST_F(HrsmoothRun, TextModeLineEnds)
{
    // When the Ctrl-Z comes inside the samples, only two samples are read, so the run ends with
    // status 9, and the output stops after the [HRData] line with none of the samples written.
    const struct Case {
        const char* name;
        std::string input;
        int status;
        // These are the output file's whole bytes. In the bare CR case "a\rb" stays one note line,
        // so the tag is written once before it.
        std::string output;
    } cases[] = {
        {"bare LF",
         "[Params]\nLength=0:00:30.0\nInterval=5\n[Note]\nx\n[HRData]\n1\n2\n3\n4\n5\n6\n7\nend\n",
         0,
         "[Params]\r\nLength=0:00:30.0\r\nInterval=5\r\n[Note]\r\nFiltered (mode 0): x\r\n"
         "[HRData]\r\n" +
             written + "end\r\n"},
        {"bare CR inside a line",
         "[Params]\r\nLength=0:00:30.0\r\nInterval=5\r\n[Note]\r\na\rb\r\n"
         "[HRData]\r\n" +
             samples + "x\ry\r\r\n",
         0,
         "[Params]\r\nLength=0:00:30.0\r\nInterval=5\r\n[Note]\r\nFiltered (mode 0): a\rb\r\n"
         "[HRData]\r\n" +
             written + "x\ry\r\r\n"},
        {"Ctrl-Z ends the input",
         "[Params]\r\nLength=0:00:30.0\r\nInterval=5\r\n[Note]\r\nx\r\n"
         "[HRData]\r\n" +
             samples +
             "tail\r\n\x1a"
             "after\r\n",
         0,
         "[Params]\r\nLength=0:00:30.0\r\nInterval=5\r\n[Note]\r\nFiltered (mode 0): x\r\n"
         "[HRData]\r\n" +
             written + "tail\r\n"},
        {"Ctrl-Z before the samples end",
         "[Params]\r\nLength=0:00:30.0\r\nInterval=5\r\n[Note]\r\nx\r\n"
         "[HRData]\r\n1\r\n2\x1a"
         "3\r\n4\r\n5\r\n6\r\n7\r\n",
         9,
         "[Params]\r\nLength=0:00:30.0\r\nInterval=5\r\n[Note]\r\nFiltered (mode 0): "
         "x\r\n[HRData]\r\n"},
        {"NUL bytes are copied",
         "[Params]\r\nLength=0:00:30.0\r\nInterval=5\r\n[Note]\r\na\0b\r\n[HRData]\r\n"s + samples +
             "\0\r\n"s,
         0,
         "[Params]\r\nLength=0:00:30.0\r\nInterval=5\r\n[Note]\r\nFiltered (mode 0): a\0b\r\n"
         "[HRData]\r\n"s +
             written + "\0\r\n"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Mode 0 leaves the sample values as they are, so any difference from the expected bytes
        // comes from how lines are split and written.
        const SmoothResult r = smooth("0", c.input);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.output, c.output);
    }
}

// A CR LF pair split by the reader's block boundary is still one line end.
TEST_F(HrsmoothRun, LineEndSplitAcrossReadBlocks)
{
    // Each input puts its CR at byte size - 1 and its LF at byte size. With reads of 2^18 bytes,
    // the block size the next test also assumes, 2^18 splits the pair across the first and second
    // reads and 2^19 splits it across the second and third. 2^18 - 1 keeps the pair inside one
    // read, as a control.
    for (std::size_t size :
         {(std::size_t{1} << 18) - 1, std::size_t{1} << 18, std::size_t{1} << 19}) {
        SCOPED_TRACE(size);
        const std::string head =
            "[Params]\r\nLength=0:00:30.0\r\nInterval=5\r\n[Note]\r\nx\r\n[HRData]\r\n";
        // The - 1 leaves room for the CR, so the filler ends one byte before the boundary under
        // test.
        const std::string input = head + samples +
                                  std::string(size - head.size() - samples.size() - 1, 'a') +
                                  "\r\n" + "b\r\n";
        const SmoothResult r = smooth("0", input);
        EXPECT_EQ(r.status, 0);
        // A split pair that came out as CR CR LF, or as two line ends, would change these last
        // seven bytes.
        EXPECT_EQ(r.output.substr(r.output.size() - 7), "aa\r\nb\r\n");
        // "Filtered (mode 0): " is 19 bytes. Every line end in this input is already CR LF, so no
        // other byte count changes.
        EXPECT_EQ(r.output.size(), input.size() + 19 + 2);  // the note tag and one more line end
    }
}

// A Ctrl-Z that is the first byte of a read, at the start of the file or of the reader's second
// block, ends the input there like any other.
TEST_F(HrsmoothRun, CtrlZAsTheFirstByteOfARead)
{
    SmoothResult r = smooth("0", "\x1a[Params]\r\n");
    EXPECT_EQ(r.status, 5);
    EXPECT_EQ(r.console, "Error reading input file\r\n");
    EXPECT_EQ(r.output, "");

    // The same 2^18-byte read the previous test splits a CR LF across.
    const std::size_t block = std::size_t{1} << 18;
    const std::string head =
        "[Params]\r\nLength=0:00:30.0\r\nInterval=5\r\n[Note]\r\nx\r\n[HRData]\r\n" + samples;
    // head plus filler is exactly one block, since the - 2 makes room for the CR LF, so the Ctrl-Z
    // is byte 0 of the second read.
    const std::string filler = std::string(block - head.size() - 2, 'a') + "\r\n";
    r = smooth("0", head + filler +
                        "\x1a"
                        "after\r\n");
    // The run succeeds, and its output stops at the filler: "after" is never copied.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "[Params]\r\nLength=0:00:30.0\r\nInterval=5\r\n[Note]\r\n"
                        "Filtered (mode 0): x\r\n[HRData]\r\n" +
                            written + filler);
}

// Lines are read in pieces of at most 254 characters, each piece tested as a line of its own, and
// copied whole.
TEST_F(HrsmoothRun, LongLinesAreTestedPieceByPiece)
{
    // A full piece of 254 characters, so whatever follows it on the line begins the next piece.
    const std::string pad254(254, '.');
    // With 253 dots, the piece holds the dots and the "[", so [HRData] is never seen. The run ends
    // with status 5 after copying the samples as plain lines, which is why that case's output has
    // samples rather than written. In the exact-254 case, the line end alone forms the next piece
    // and is taken as the note line: the tag is written there, and "x" is copied untagged.
    const struct Case {
        const char* name;
        std::string input;
        int status;
        std::string output;
    } cases[] = {
        {"a key at position 254 of a line starts a piece",
         crlf_lines({"[Params]", "Length=0:00:30.0", "Interval=5", pad254 + "[Note]", "x",
                     pad254 + "[HRData]"}) +
             samples,
         0,
         crlf_lines({"[Params]", "Length=0:00:30.0", "Interval=5", pad254 + "[Note]",
                     "Filtered (mode 0): x", pad254 + "[HRData]"}) +
             written},
        {"a key at position 253 does not",
         crlf_lines({"[Params]", "Length=0:00:30.0", "Interval=5", "[Note]", "x",
                     pad254.substr(1) + "[HRData]"}) +
             samples,
         5,
         crlf_lines({"[Params]", "Length=0:00:30.0", "Interval=5", "[Note]", "Filtered (mode 0): x",
                     pad254.substr(1) + "[HRData]"}) +
             samples},
        {"a 300-character note is copied whole",
         crlf_lines({"[Params]", "Length=0:00:30.0", "Interval=5", "[Note]", std::string(300, 'n'),
                     "[HRData]"}) +
             samples,
         0,
         crlf_lines({"[Params]", "Length=0:00:30.0", "Interval=5", "[Note]",
                     "Filtered (mode 0): " + std::string(300, 'n'), "[HRData]"}) +
             written},
        {"a line of exactly 254 characters leaves its line end as a piece",
         crlf_lines({"[Params]", "Length=0:00:30.0", "Interval=5", "[Note]" + std::string(248, 'n'),
                     "x", "[HRData]"}) +
             samples,
         0,
         crlf_lines({"[Params]", "Length=0:00:30.0", "Interval=5",
                     "[Note]" + std::string(248, 'n') + "Filtered (mode 0): ", "x", "[HRData]"}) +
             written},
        {"a megabyte line",
         crlf_lines({"[Params]", std::string(1 << 20, 'z'), "Length=0:00:30.0", "Interval=5",
                     "[Note]", "x", "[HRData]"}) +
             samples,
         0,
         crlf_lines({"[Params]", std::string(1 << 20, 'z'), "Length=0:00:30.0", "Interval=5",
                     "[Note]", "Filtered (mode 0): x", "[HRData]"}) +
             written},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The megabyte line before Length shows that a key is still found after a line far longer
        // than one piece.
        const SmoothResult r = smooth("0", c.input);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.output, c.output);
    }
}

// The header keys: where they count, in any letter case, and how the values are read.
TEST_F(HrsmoothRun, HeaderKeys)
{
    // Each header is joined with CR LF and followed by samples. The statuses seen here are 5 when
    // a section or the length is not found, 6 when the interval is not read, and 7 when the length
    // and interval call for too few data points.
    const struct Case {
        const char* name;
        std::initializer_list<std::string> header;
        int status;
        std::string console;
    } cases[] = {
        {"keys in any letter case",
         {"[PARAMS]", "LENGTH=0:00:30.0", "interval=5", "[note]", "x", "[hrdata]"},
         0,
         ""},
        {"the character after a key is not looked at",
         {"[Params]", "Length 0:00:30.0", "Interval:5", "[Note]", "x", "[HRData]"},
         0,
         ""},
        {"text after a section name",
         {"[Params] x", "Length=0:00:30.0", "Interval=5", "[Note]x", "x", "[HRData]tail"},
         0,
         ""},
        {"a blank before a section name",
         {"[Params]", "Length=0:00:30.0", "Interval=5", " [Note]", "x", "[HRData]"},
         5,
         "Error reading input file\r\n"},
        {"two-digit hours give no length",
         {"[Params]", "Length=01:05:23.4", "Interval=5", "[Note]", "x", "[HRData]"},
         5,
         "Error reading input file\r\n"},
        {"a zero length leaves the key open",
         {"[Params]", "Length=0:00:00.0", "Length=0:00:30.0", "Interval=5", "[Note]", "x",
          "[HRData]"},
         0,
         ""},
        {"a short length line reads what it has",
         {"[Params]", "Length=0:00:30", "Interval=5", "[Note]", "x", "[HRData]"},
         0,
         ""},
        {"length fields with exponents",
         {"[Params]", "Length=0:00:3d1 ", "Interval=5", "[Note]", "x", "[HRData]"},
         0,
         ""},
        {"keys before [Params] are not looked for",
         {"Length=0:00:30.0", "Interval=5", "[Params]", "[Note]", "x", "[HRData]"},
         5,
         "Error reading input file\r\n"},
        {"an interval before [Params] is not looked for",
         {"Interval=5", "[Params]", "Length=0:00:30.0", "[Note]", "x", "[HRData]"},
         6,
         "Error reading exercise/interval times.\r\n"},
        {"a negative length counts as set, and the interval is read after it",
         {"[Params]", "Length=0:-5:00.0", "Interval=5", "[Note]", "x", "[HRData]"},
         7,
         "Error: too few data points.\r\n"},
        {"the note before [Params]",
         {"[Note]", "x", "[Params]", "Length=0:00:30.0", "Interval=5", "[HRData]"},
         0,
         ""},
        {"[HRData] before the note is copied like any line",
         {"[Params]", "Length=0:00:30.0", "Interval=5", "[HRData]", "[Note]", "x", "[HRData]"},
         0,
         ""},
        {"an interval of 5.0 seconds and a length of 0:00:34.9",
         {"[Params]", "Length=0:00:34.9", "Interval=5.0", "[Note]", "x", "[HRData]"},
         0,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SmoothResult r = smooth("0", crlf_lines(c.header) + samples);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.console, c.console);
        // A failed run is judged by its status and message alone. A passing run has its header
        // echoed with differences from case to case, so only the sample tail is compared.
        if (c.status == 0) {
            EXPECT_EQ(r.output.substr(r.output.size() - written.size()), written);
        }
    }
}

// Mode 2 here; the tag is written even with nothing after it, and the empty note keeps its own CR
// LF before [HRData].
TEST_F(HrsmoothRun, EmptyNoteGetsTheTagAndItsLineEnd)
{
    const SmoothResult r = smooth(
        "2", crlf_lines({"[Params]", "Length=0:00:30.0", "Interval=5", "[Note]", "", "[HRData]"}) +
                 samples);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("[Note]\r\nFiltered (mode 2): \r\n[HRData]\r\n"), std::string::npos);
}

// A header that claims far more samples than the file holds ends at once, without touching the
// memory it reserved.
TEST_F(HrsmoothRun, HugeClaimedCountOverATinyFile)
{
    // The length over the interval, 35999.9 s / 0.00012 s, is near 3 × 10^8, against two samples
    // given. The run stops at the first missing sample with status 9.
    const SmoothResult r =
        smooth("3", hrm_file("Length=9:59:59.9", "Interval=0.00012", {"1", "2"}));
    EXPECT_EQ(r.status, 9);
    EXPECT_EQ(r.console, "Error reading HR data.\r\n");
}

// The output must never replace the input: names equal but for letter case, and other spellings
// of one existing file.
TEST_F(HrsmoothRun, OutputNamingTheInputIsRefused)
{
    const std::string input =
        hrm_file("Length=0:00:30.0", "Interval=5", {"1", "2", "3", "4", "5", "6", "7"});
    write_file(dir.path / "ride.hrm", input);
    // sub must exist for "sub/../ride.hrm" to name the ride file through it.
    std::filesystem::create_directory(dir.path / "sub");
    const std::string absolute = (dir.path / "ride.hrm").string();
    // The case-only spelling is refused too, so status 2 is expected for every name here, whatever
    // the file system does with letter case.
    for (const std::string& out : {std::string("RIDE.HRM"), std::string("ride.hrm"), absolute,
                                   std::string("./ride.hrm"), std::string("sub/../ride.hrm")}) {
        SCOPED_TRACE(out);
        const SmoothResult r = run({"3", "ride.hrm", out});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.console, "Error: input and output files cannot be the same.\r\n");
        // Every refused run must leave ride.hrm byte for byte as written.
        EXPECT_EQ(read_file(dir.path / "ride.hrm"), input);
    }
    // The case test comes before the input is opened; the others need the input to exist.
    EXPECT_EQ(run({"3", "missing.hrm", "MISSING.HRM"}).status, 2);
}

TEST_F(HrsmoothRun, FilesThatCannotBeOpened)
{
    // One sample would be too few, yet the output cases expect status 4, so a failing output is
    // reported before the samples count.
    write_file(dir.path / "in.hrm", hrm_file("Length=0:00:30.0", "Interval=5", {"1"}));
    std::filesystem::create_directory(dir.path / "folder");
    const struct Case {
        std::string in;
        std::string out;
        int status;
        std::string console;
    } cases[] = {
        {"missing.hrm", "out.hrm", 3, "Error: could not open missing.hrm.\r\n"},
        {"folder", "out.hrm", 3, "Error: could not open folder.\r\n"},
        {"", "out.hrm", 3, "Error: could not open .\r\n"},
        {"in.hrm", "no/such/folder.hrm", 4, "Error: could not open no/such/folder.hrm.\r\n"},
        {"in.hrm", "folder", 4, "Error: could not open folder.\r\n"},
        {"in.hrm", "", 4, "Error: could not open .\r\n"},
    };
    // Status 3 is an input that cannot be opened and 4 an output. The message echoes the argument
    // as given, even when it is empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in + " -> " + c.out);
        const SmoothResult r = run({"3", c.in, c.out});
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.console, c.console);
        // An input that fails stops the run before out.hrm is created; the output cases name other
        // files, so out.hrm never appears.
        EXPECT_FALSE(std::filesystem::exists(dir.path / "out.hrm"));
    }
}

}  // namespace
