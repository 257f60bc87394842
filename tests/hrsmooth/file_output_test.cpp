// The output file as written in blocks: with the writer thread, which takes each full block while
// the next one is filled, and with every block written in the calling thread, the bytes are the
// same, and a write that fails is reported whichever thread made it.
#include "file_output.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

class FileOutputBlocks : public ::testing::Test {
protected:
    void SetUp() override { dir = make_temp_dir(); }
    void TearDown() override { remove_temp_dir(dir); }

    TempDir dir;
};

// Lines that differ from block to block, so that a block written twice, out of order or cut shows.
std::string numbered_lines(std::size_t bytes)
{
    std::string text;
    for (std::size_t i = 0; text.size() < bytes; ++i)
        text += "line " + std::to_string(i) + "\n";
    text.resize(bytes);
    return text;
}

// The ways a run puts text in the output, and the bytes each must leave in the file.
struct Piece {
    enum class Way { text, bytes, in_place } way;
    std::string text;
};

std::string expected_bytes(const std::vector<Piece>& pieces)
{
    std::string bytes;
    for (const Piece& p : pieces) {
        for (const char c : p.text) {
            if (p.way == Piece::Way::text && c == '\n')
                bytes += '\r';
            bytes += c;
        }
    }
    return bytes;
}

void put(FileOutput& out, const Piece& p)
{
    switch (p.way) {
    case Piece::Way::text:
        write_text(out, p.text);
        break;
    case Piece::Way::bytes:
        write_bytes(out, p.text);
        break;
    case Piece::Way::in_place: {
        // Put together in the block in pieces of at most 5,000 bytes, as the sample lines are.
        std::string_view rest = p.text;
        while (!rest.empty()) {
            const std::size_t n = std::min<std::size_t>(rest.size(), 5000);
            const std::span<char> space = output_space(out, n);
            std::copy_n(rest.data(), n, space.data());
            output_filled(out, n);
            rest.remove_prefix(n);
        }
        break;
    }
    }
}

TEST_F(FileOutputBlocks, SameBytesWithTheWriterThreadAndWithout)
{
    using Way = Piece::Way;
    const std::size_t block = output_block_size;
    const struct {
        const char* name;
        std::vector<Piece> pieces;
    } cases[] = {
        {"nothing", {}},
        {"less than a block", {{Way::text, "[Params]\nVersion=106\n"}}},
        {"exactly one block", {{Way::bytes, numbered_lines(block)}}},
        {"one block and one byte", {{Way::bytes, numbered_lines(block + 1)}}},
        {"a header, then many blocks put together in place",
         {{Way::text, numbered_lines(3000)}, {Way::in_place, numbered_lines(9 * block + 777)}}},
        {"text with line ends over several blocks, then the rest as it is",
         {{Way::text, numbered_lines(3 * block + 5)},
          {Way::bytes, numbered_lines(2 * block)},
          {Way::text, "\n[IntTimes]\n"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = dir.path / "out.txt";
        FileOutput out;
        ASSERT_TRUE(open_file_output(out, file.string().c_str()));
        for (const Piece& p : c.pieces)
            put(out, p);
        EXPECT_TRUE(close_file_output(out));
        EXPECT_TRUE(read_file(file) == expected_bytes(c.pieces))
            << "the file holds " << read_file(file).size() << " bytes, not "
            << expected_bytes(c.pieces).size();
    }
}

// /dev/full takes no byte: a failed write of a full block, or of the last one at the close, is
// reported by the close.
TEST_F(FileOutputBlocks, FailedWriteIsReported)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    for (const std::size_t bytes : {std::size_t{100}, 5 * output_block_size + 3}) {
        SCOPED_TRACE(std::to_string(bytes) + " bytes");
        FileOutput out;
        ASSERT_TRUE(open_file_output(out, "/dev/full"));
        write_bytes(out, numbered_lines(bytes));
        EXPECT_FALSE(close_file_output(out));
    }
}

}  // namespace
