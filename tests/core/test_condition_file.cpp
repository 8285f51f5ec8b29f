#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "results/condition_file.h"
#include "results/number_text.h"

using namespace orvessa;

namespace {

const std::string kWarningCp932 =
    "\x81\x69\x92\x8d\x88\xd3\x21\x81\x6a\x81\x46\x90\xe2\x91\xce\x82\xc9\x83\x66\x81\x5b\x83"
    "\x5e\x82\xf0\x8f\x91\x82\xab\x8a\xb7\x82\xa6\x82\xc8\x82\xa2\x82\xc5\x89\xba\x82\xb3\x82"
    "\xa2\x81\x42";

const ConditionValues kSet1 = {10, 700, 1, 39, 0, 0, 0, 1e16, 0, 0, 0};

std::string Set1Bytes() {
    std::vector<std::string> lines;
    AppendConditionLines(lines, kSet1, 1);
    return EncodeBufferLines(lines);
}

std::string ReadExample(const std::string& name) {
    std::ifstream in(std::string(ORVESSA_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The line on which reading fails, with its message, or 0 when all convert.
std::pair<int, std::string> FailureOf(const std::string& bytes) {
    int converted = 0;
    try {
        ReadConditionLines(bytes,
                           {[&](int, double) { ++converted; }, [&](std::int32_t) { ++converted; }});
    } catch (const ConversionError& e) {
        return {converted + 1, e.what()};
    }
    return {0, {}};
}

}  // namespace

TEST(ConditionFile, WorkedExampleByteForByte) {
    const std::string expected =
        "10\r\n700\r\n1\r\n39\r\n0\r\n0\r\n0\r\n1E16\r\n0\r\n0\r\n0\r\n1\r\n" +
        std::string(47, '/') + "\r\n" + kWarningCp932 + "\r\n";
    ASSERT_EQ(kWarningCp932.size(), 47u);
    EXPECT_EQ(Set1Bytes(), expected);
    EXPECT_EQ(Set1Bytes().size(), 141u);
}

TEST(ConditionFile, BundledExamplesAreWhatARunWrites) {
    const std::pair<const char*, ConditionValues> sets[] = {
        {"default-set-1.np", kSet1},
        {"default-set-2.np", {10, 700, 1, 39, 0, 45, 0, 1e16, 0, 1e15, 0}},
        {"default-set-3.np", {10, 700, 1, 39, 0, 45, 0, 1e15, 0, 1e16, 0}},
        {"default-set-4.np", {10, 700, 1, 39, 100, 45, 100, 2e15, 2e15, 1e15, 1e15}},
    };
    for (const auto& [name, values] : sets) {
        std::vector<std::string> lines;
        AppendConditionLines(lines, values, 1);
        EXPECT_EQ(ReadExample(name), EncodeBufferLines(lines)) << name;
        EXPECT_EQ(ReadConditionRecord(ReadExample(name)).Values, values) << name;
    }
}

TEST(ConditionFile, ReadsWhatItWrites) {
    const ConditionRecord r = ReadConditionRecord(Set1Bytes());
    EXPECT_EQ(r.Values, kSet1);
    EXPECT_EQ(r.Material, 1);
}

TEST(ConditionFile, LineEndingsAndTrailingLinesDoNotMatter) {
    const std::string twelve = "10\n700\n1\n39\n0\n0\n0\n1e16\n0\n0\n0\n1";
    const std::string variants[] = {
        twelve,  // LF only, no end after line 12
        twelve + "\n",
        twelve + "\r\n" + "changed separator\r\n",  // later lines are never read
        " 10 \r\n700\r\n1\r\n39\r\n0\r\n0\r\n0\r\n10000000000000000\r\n0\r\n0\r\n0\r\n1\r\n",
    };
    for (const auto& bytes : variants) {
        const ConditionRecord r = ReadConditionRecord(bytes);
        EXPECT_EQ(r.Values, kSet1);
        EXPECT_EQ(r.Material, 1);
    }
}

TEST(ConditionFile, FailuresNameTheLineText) {
    const std::string bad8 = "10\r\n700\r\n1\r\n39\r\n0\r\n0\r\n0\r\n1E16x\r\n0\r\n0\r\n0\r\n1\r\n";
    const std::string longLine = std::string(50, '1') + "\r\n700\r\n";
    const std::string exactly49 = std::string(48, '0') + "1\r\n";  // reads whole, fails at line 2
    struct Case {
        const char* Name;
        std::string Bytes;
        int Line;
        std::string Message;
    } cases[] = {
        {"empty file", "", 1, "'' は浮動小数点数ではありません"},
        {"eleven lines", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n", 12, "'' は整数ではありません"},
        {"line 8", bad8, 8, "'1E16x' は浮動小数点数ではありません"},
        {"line 12 not an integer", "10\n700\n1\n39\n0\n0\n0\n1\n0\n0\n0\n1.0\n", 12,
         "'1.0' は整数ではありません"},
        {"tab", "\t10\n", 1, "'\t10' は浮動小数点数ではありません"},
        // The first 49 bytes convert; the rest of the file is then unreadable.
        {"line over 49 bytes", longLine, 2, "'' は浮動小数点数ではありません"},
        {"line over 49 bytes, cut inside a word", std::string(48, '1') + "xx\n", 1,
         "'" + std::string(48, '1') + "x' は浮動小数点数ではありません"},
        {"exactly 49 bytes", exactly49, 2, "'' は浮動小数点数ではありません"},
        {"CR only", "10\r700\r1\r", 1, "'10\r700\r1\r' は浮動小数点数ではありません"},
        {"Shift-JIS text", "\x82\x50\x82\x4f\n", 1, "'１０' は浮動小数点数ではありません"},
    };
    for (const auto& c : cases) {
        const auto [line, message] = FailureOf(c.Bytes);
        EXPECT_EQ(line, c.Line) << c.Name;
        EXPECT_EQ(message, c.Message) << c.Name;
    }
    // A line past the limit makes every later read empty, even where text follows.
    const auto lines = SplitValueLines(std::string(60, '2') + "\n3\n");
    EXPECT_EQ(lines[0], std::string(49, '2'));
    EXPECT_EQ(lines[1], "");
}

TEST(ConditionFile, ValuesAreHandedOverInFileOrderUpToTheFailure) {
    std::vector<int> seen;
    const std::string bytes = "10\n700\n1\n39\n0\n0\n0\nx\n";
    EXPECT_THROW(ReadConditionLines(bytes, {[&](int line, double) { seen.push_back(line); }, {}}),
                 ConversionError);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(ConditionFile, MissingAndUnreadablePathsReadAsNothing) {
    EXPECT_EQ(ReadFileBytes("/nonexistent/dir/file.np"), "");
    EXPECT_EQ(FailureOf(ReadFileBytes("/nonexistent/dir/file.np")).first, 1);
    EXPECT_EQ(ReadFileBytes(std::filesystem::temp_directory_path().string()), "");
    // A pipe with no writer would block a plain read forever.
    const auto fifo = std::filesystem::temp_directory_path() / "orvessa-test-fifo";
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadFileBytes(fifo.string()), "");
    std::filesystem::remove(fifo);
    // Only the head of a huge file is ever read.
    const auto path = std::filesystem::temp_directory_path() / "orvessa-big-line.np";
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(3 << 20, '9');
    }
    EXPECT_EQ(ReadFileBytes(path.string()).size(), std::size_t{1} << 20);
    std::filesystem::remove(path);
}
