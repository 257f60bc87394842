// The sample lines as written to the file: the table of the lines of whole numbers below 1000
// against format_sample_line, the general writer, and the choice between them, chunk by chunk.
#include "file_output.hpp"
#include "sample_lines.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class SampleLines : public ::testing::Test {
protected:
    void SetUp() override { dir = make_temp_dir(); }
    void TearDown() override { remove_temp_dir(dir); }

    // What `write` puts in a fresh output file.
    template <typename Write>
    std::string written(Write write)
    {
        const std::filesystem::path file = dir.path / "lines.txt";
        FileOutput out;
        EXPECT_TRUE(open_file_output(out, file.string().c_str()));
        write(out);
        EXPECT_TRUE(close_file_output(out));
        return read_file(file);
    }

    TempDir dir;
};

// Every line of the table, one after the other, is the line the general writer puts together for
// its number.
TEST_F(SampleLines, TableHoldsTheGeneralWritersLineOfEveryNumber)
{
    std::vector<std::int32_t> wholes;
    std::string expected;
    for (std::int32_t i = 0; i < table_whole_limit; ++i) {
        wholes.push_back(i);
        char line[sample_line_max];
        expected.append(line, format_sample_line(i, line));
    }
    ASSERT_EQ(expected.substr(0, 12), "0\r\n1\r\n2\r\n3\r\n");
    const std::string got = written([&wholes](FileOutput& out) {
        for (std::size_t first = 0; first < wholes.size(); first += table_lines_max) {
            const std::size_t n = std::min(table_lines_max, wholes.size() - first);
            write_table_lines(out, wholes.data() + first, n);
        }
    });
    EXPECT_EQ(got, expected);
}

// trunc(value + 0.5) at the edges of the table, where a value goes through it or through
// format_sample_line, alone and in the company of values the table cannot hold; the same lines
// when every line is put together by format_sample_line.
TEST_F(SampleLines, TableEdgesWrittenAsTruncOfValuePlusHalf)
{
    const struct Case {
        double value;
        const char* line;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {-0.5, "0"},                 // -0.5 + 0.5 is 0
        {-0.5000000000000001, "0"},  // just below 0 once shifted: trunc gives -0, written 0
        {-0.7, "0"},
        {-1.5, "-1"},
        {0.49999999999999994, "1"},  // + 0.5 rounds up to 1
        {9.499999999999998, "9"},
        {9.5, "10"},
        {99.5, "100"},
        {100.5, "101"},
        {100.49999999999999, "100"},
        {999.4999999999999, "999"},
        {999.5, "1000"},
        {1000.0, "1000"},
        {4294967296.0, "4294967296"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string line = std::string(c.line) + "\r\n";
        // Alone, between table values, and in a chunk of values that are not whole numbers.
        const std::vector<double> rows[] = {{c.value}, {72.0, c.value, 72.4}, {c.value, 1e6}};
        const std::string expected[] = {line, "72\r\n" + line + "72\r\n", line + "1000000\r\n"};
        for (std::size_t r = 0; r < std::size(rows); ++r) {
            const std::vector<double>& values = rows[r];
            for (const LineWriter writer : {LineWriter::table, LineWriter::general}) {
                EXPECT_EQ(written([&values, writer](FileOutput& out) {
                              write_sample_lines(out, values.data(), values.size(), writer);
                          }),
                          expected[r]);
            }
        }
    }
}

// Long runs of values over several output blocks: each chunk of table_lines_max values takes its
// own way, and the lines keep their order.
TEST_F(SampleLines, ChunksChooseTheirWayOverManyBlocks)
{
    const std::size_t many = 3 * output_block_size / 4;  // lines of 3 to 5 bytes: several blocks
    const struct Case {
        const char* name;
        std::size_t count;
        std::size_t odd_at;  // where 1234.5 stands; count: nowhere
    } cases[] = {
        {"table lines only", many, many},
        {"the first", many, 0},
        {"the last of a chunk", many, table_lines_max - 1},
        {"the first of the next chunk", many, table_lines_max},
        {"one in the middle", many, many / 2},
        {"the very last", many, many - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> values;
        std::string expected;
        for (std::size_t i = 0; i < c.count; ++i) {
            const double v = i == c.odd_at ? 1234.5 : static_cast<double>(i % 997) + 0.25;
            values.push_back(v);
            expected += (i == c.odd_at ? std::string("1235") : std::to_string(i % 997)) + "\r\n";
        }
        for (const LineWriter writer : {LineWriter::table, LineWriter::general}) {
            EXPECT_TRUE(written([&values, writer](FileOutput& out) {
                            write_sample_lines(out, values.data(), values.size(), writer);
                        }) == expected);
        }
    }
}

}  // namespace
