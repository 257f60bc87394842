// The sample reader and the store it fills: every case is read both by the tool's reader, whose
// eight-character reader takes plain whole numbers straight from the input block, and one sample
// at a time by read_sample; both must give the expected values and rest, wherever the block
// boundaries fall, and the compact store must keep every value exactly.
#include "sample_reader.hpp"
#include "sample_store.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

struct ReadResult {
    bool ok;
    std::vector<double> values;  // the samples stored, in order
    std::string rest;            // what the input still holds, line ends read as '\n'
    bool out_of_memory = false;  // the input ended for want of memory
};

std::vector<double> stored_values(const SampleStore& store)
{
    std::vector<double> values(samples_held(store));
    copy_samples(store, 0, values.size(), values.data());
    return values;
}

const char* reader_name(SampleReader reader)
{
    return reader == SampleReader::eight_characters ? ", eight characters" : ", one by one";
}

constexpr SampleReader both_readers[] = {SampleReader::eight_characters, SampleReader::one_by_one};

// Reads `count` samples from `text`, written to a file of `dir`, through an input block of
// `block` bytes that may grow to `limit` bytes.
ReadResult read_through_block(const TempDir& dir, const std::string& text, std::size_t count,
                              std::size_t block, std::size_t limit = allocation_limit,
                              SampleReader reader = SampleReader::eight_characters)
{
    const std::filesystem::path file = dir.path / "samples.txt";
    write_file(file, text);
    TextInput in;
    if (!open_text_input(in, file.string().c_str(), block, limit))
        return ReadResult{false, {}, "<not opened>", text_input_out_of_memory(in)};
    SampleStore store;
    allocate_store(store, count);
    ReadResult r{
        read_samples(in, store, reader), stored_values(store), {}, text_input_out_of_memory(in)};
    char piece[line_piece_max];
    while (std::size_t n = read_line_piece(in, piece))
        r.rest.append(piece, n);
    close_text_input(in);
    return r;
}

std::string values_text(const std::vector<double>& values)
{
    std::string text;
    for (double v : values) {
        char number[64];
        std::snprintf(number, sizeof number, "%.17g ", v);
        text += number;
    }
    return text;
}

class ReadSamples : public ::testing::Test {
protected:
    void SetUp() override { dir = make_temp_dir(); }
    void TearDown() override { remove_temp_dir(dir); }
    TempDir dir;
};

TEST_F(ReadSamples, SameValuesAndStopWhateverTheBlockSize)
{
    const std::string pad(13, ' ');  // moves the numbers across the small blocks' boundaries
    const struct Case {
        const char* name;
        std::string text;
        std::size_t count;
        bool ok;
        std::vector<double> values;
        std::string rest;
    } cases[] = {
        {"heart rates, LF", "72\n75\n101\n99\n", 4, true, {72, 75, 101, 99}, "\n"},
        {"heart rates, CR LF", "72\r\n75\r\n101\r\n99\r\n", 4, true, {72, 75, 101, 99}, "\n"},
        {"heart rates, bare CR", "123\r456\r78\r9\r", 4, true, {123, 456, 78, 9}, "\r"},
        {"every blank", " \t\r\n\v\f7\f\v\n\r\t 8 ", 2, true, {7, 8}, " "},
        {"leading zeros", "007\n0000000000000000000042\n", 2, true, {7, 42}, "\n"},
        {"15 digits",
         "999999999999999\n123456789012345 ",
         2,
         true,
         {999999999999999.0, 123456789012345.0},
         " "},
        {"16 and 17 digits, rounded to the nearest double",
         "9007199254740993\n12345678901234567\n",
         2,
         true,
         {9007199254740992.0, 12345678901234568.0},
         "\n"},
        {"a fraction after the digits", "12.5\n3.\n", 2, true, {12.5, 3.0}, "\n"},
        {"an exponent after the digits", "12e2\n5E-1\n", 2, true, {1200.0, 0.5}, "\n"},
        {"an exponent letter without digits stays", "7e\n", 1, true, {7}, "e\n"},
        {"signs", "+5\n-5\n-0\n", 3, true, {5, -5, -0.0}, "\n"},
        {"a letter after the digits stays for the next read", "12abc\n", 2, false, {12}, "abc\n"},
        {"a colon after the digits stays", "12:\n", 2, false, {12}, ":\n"},
        {"a slash after the digits stays", "12/\n", 2, false, {12}, "/\n"},
        {"seven and eight digits", "1234567\n12345678\n", 2, true, {1234567, 12345678}, "\n"},
        {"above a byte after small ones, and small ones again",
         "1 2 300 4\n",
         4,
         true,
         {1, 2, 300, 4},
         "\n"},
        {"the last number at the very end", "1\n2\n345", 3, true, {1, 2, 345}, ""},
        {"the input ends first", "1\n2\n", 3, false, {1, 2}, ""},
        {"a word is not a number", "1\nbpm\n", 2, false, {1}, "bpm\n"},
        {"Ctrl-Z ends the input",
         "1\n2\x1a"
         "3\n",
         3,
         false,
         {1, 2},
         ""},
        {"too large for a double", "1\n1e400\n", 2, false, {1}, "1e400\n"},
        {"extra samples stay", "1 2 3 4\n", 2, true, {1, 2}, " 3 4\n"},
        {"moved across block boundaries",
         pad + "123\n" + pad + "45678\n" + pad + "9\n",
         3,
         true,
         {123, 45678, 9},
         "\n"},
    };
    for (const Case& c : cases) {
        for (std::size_t block :
             {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, std::size_t{8},
              std::size_t{15}, std::size_t{16}, std::size_t{17}, std::size_t{18}, std::size_t{19},
              std::size_t{23}, std::size_t{31}, std::size_t{32}, std::size_t{1} << 18}) {
            for (const SampleReader reader : both_readers) {
                SCOPED_TRACE(std::string(c.name) + ", block of " + std::to_string(block) +
                             reader_name(reader));
                const ReadResult r =
                    read_through_block(dir, c.text, c.count, block, allocation_limit, reader);
                EXPECT_EQ(r.ok, c.ok);
                EXPECT_EQ(values_text(r.values), values_text(c.values));
                EXPECT_EQ(r.rest, c.rest);
            }
        }
    }
}

// Heart rates of every length, each cut at every place by some block boundary.
TEST_F(ReadSamples, NumbersCutAnywhereByTheBlock)
{
    std::string text;
    std::vector<double> values;
    for (int i = 0; i < 300; ++i) {
        const int v = (i * 7919) % 100000;
        text += std::to_string(v) + (i % 3 == 0 ? "\r\n" : "\n");
        values.push_back(v);
    }
    for (std::size_t block = 16; block <= 64; ++block) {
        for (const SampleReader reader : both_readers) {
            SCOPED_TRACE(std::to_string(block) + reader_name(reader));
            const ReadResult r =
                read_through_block(dir, text, values.size(), block, allocation_limit, reader);
            EXPECT_TRUE(r.ok);
            EXPECT_EQ(r.values, values);
            EXPECT_EQ(r.rest, "\n");
        }
    }
}

// Long runs of heart rates read both ways, through blocks of many sizes: the same values and the
// same rest, whatever stops the eight-character reader (a number of four digits, one above a
// byte that sends the block back to be read as doubles, a fraction, a blank line, the block's
// end).
TEST_F(ReadSamples, LongRunsReadTheSameBothWays)
{
    const struct Case {
        const char* name;
        const char* odd;  // a line put among the heart rates now and then, if any
        std::vector<double> odd_values;
    } cases[] = {
        {"heart rates only", nullptr, {}},
        {"a number of four digits", "1234", {1234}},
        {"a sample above a byte", "300", {300}},
        {"a fraction", "99.5", {99.5}},
        {"a blank line", "", {}},
    };
    for (const Case& c : cases) {
        std::string text;
        std::vector<double> values;
        for (int i = 0; i < 700; ++i) {
            const int v = i % 90 < 30 ? 5 + i % 7 : 60 + (i * 37) % 140;
            text += std::to_string(v) + (i % 5 == 0 ? "\r\n" : "\n");
            values.push_back(v);
            if (i % 211 == 100 && c.odd != nullptr) {
                text += std::string(c.odd) + "\n";
                values.insert(values.end(), c.odd_values.begin(), c.odd_values.end());
            }
        }
        for (const SampleReader reader : both_readers) {
            for (const std::size_t block :
                 {std::size_t{64}, std::size_t{65}, std::size_t{127}, std::size_t{200},
                  std::size_t{4096}, std::size_t{1} << 18}) {
                SCOPED_TRACE(std::string(c.name) + ", block of " + std::to_string(block) +
                             reader_name(reader));
                const ReadResult r = read_through_block(dir, text + "end\n", values.size(), block,
                                                        allocation_limit, reader);
                EXPECT_TRUE(r.ok);
                EXPECT_EQ(values_text(r.values), values_text(values));
                EXPECT_EQ(r.rest, "\nend\n");
            }
        }
    }
}

// A number longer than the block grows it, up to its limit. One that needs more ends the input
// for want of memory: it is never taken in part.
TEST_F(ReadSamples, NumbersLongerThanTheBlockUpToItsLimit)
{
    const std::string fills_64 = std::string(62, '0') + "7";  // and the line end after it
    const struct Case {
        const char* name;
        std::string text;
        std::size_t block, limit;
        bool ok;
        std::vector<double> values;
        std::string rest;
        bool out_of_memory;
    } cases[] = {
        {"grown from 16 to 64 bytes", "5 " + fills_64 + "\n", 16, 64, true, {5, 7}, "\n", false},
        {"a digit more needs 128 bytes",
         "5 0" + fills_64 + "\n",
         16,
         64,
         false,
         {5},
         "0" + fills_64,
         true},
        {"the same with room to grow", "5 0" + fills_64 + "\n", 16, 128, true, {5, 7}, "\n", false},
        {"a block larger than its limit", "5 7\n", 16, 15, false, {}, "<not opened>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = read_through_block(dir, c.text, 2, c.block, c.limit);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(values_text(r.values), values_text(c.values));
        EXPECT_EQ(r.rest, c.rest);
        EXPECT_EQ(r.out_of_memory, c.out_of_memory);
    }
}

std::vector<double> widening_late()
{
    std::vector<double> values;
    values.reserve(1002);
    for (int i = 0; i < 1000; ++i)
        values.push_back((i * 37) % 256);
    values.push_back(300.25);
    values.push_back(17);
    return values;
}

// Samples stay compact while they are whole numbers a byte holds; the first other one widens
#ifdef __linux__
// A read that fails after the first block was read whole, by either reader: the input must tell
// a failure, never the end of the file. The "file" is this process's
// memory through /proc/self/mem, read from the start of a page of samples with no page mapped
// after it, where the reading fails with EIO.
TEST(ReadFailure, ToldNotTakenForTheEnd)
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* pages =
        mmap(nullptr, 3 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    char* samples = static_cast<char*>(pages);
    ASSERT_EQ(munmap(samples + page, page), 0);
    std::string text;
    while (text.size() + 3 <= page)
        text += "72\n";
    text.resize(page, '\n');
    std::memcpy(samples, text.data(), page);
    for (const SampleReader reader : both_readers) {
        SCOPED_TRACE(reader_name(reader));
        TextInput in;
        ASSERT_TRUE(open_text_input(in, "/proc/self/mem", page));
        ASSERT_EQ(std::fseek(in.file, static_cast<long>(reinterpret_cast<std::uintptr_t>(samples)),
                             SEEK_SET),
                  0);
        SampleStore store;
        ASSERT_TRUE(allocate_store(store, page));
        EXPECT_FALSE(read_samples(in, store, reader));
        EXPECT_EQ(samples_held(store), page / 3);
        EXPECT_TRUE(text_input_failed(in));
        close_text_input(in);
    }
    munmap(samples, page);
    munmap(samples + 2 * page, page);
}
#endif

// every sample kept so far, in place: no value may change, whenever that happens.
TEST(SampleStore, KeepsEveryValueExactlyWhenItWidens)
{
    const struct Case {
        const char* name;
        std::vector<double> values;
    } cases[] = {
        {"whole numbers from 0 to 255 stay compact", {0, 1, 254, 255, 72}},
        {"256 widens", {0, 255, 256, 3}},
        {"a fraction widens", {72, 72.5, 73}},
        {"a negative number widens", {72, -1, 73}},
        {"a negative zero widens", {72, -0.0, 73}},
        {"the first sample widens", {1e300, 5, 6}},
        {"widening after a thousand compact samples", widening_late()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleStore store;
        ASSERT_TRUE(allocate_store(store, c.values.size()));
        for (double v : c.values)
            keep_sample(store, v);
        EXPECT_TRUE(store_full(store));
        EXPECT_EQ(values_text(stored_values(store)), values_text(c.values));
        // No sample above the limit, so the smoothed values' check may rely on it.
        for (double v : c.values)
            EXPECT_LE(std::fabs(v), sample_magnitude_limit(store));
    }
}

}  // namespace
