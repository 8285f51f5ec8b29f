#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct Outcome {
    int Status;
    std::string Out;
    std::string Err;
};

// Runs the built command-line tool with `args` (already shell-quoted).
Outcome RunCli(const std::string& args) {
    const auto errPath = std::filesystem::temp_directory_path() / "orvessa-cli-test.err";
    const std::string command =
        std::string("'") + ORVESSA_CLI + "' " + args + " 2>'" + errPath.string() + "'";
    Outcome o{};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, {}, {}};
    std::array<char, 4096> buf;
    std::size_t got;
    while ((got = fread(buf.data(), 1, buf.size(), pipe)) > 0) o.Out.append(buf.data(), got);
    const int raw = pclose(pipe);
    o.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errPath);
    o.Err.assign(std::istreambuf_iterator<char>(err), {});
    return o;
}

std::string Example(int set) {
    return std::string("'") + ORVESSA_SOURCE_DIR + "/examples/default-set-" + std::to_string(set) +
           ".np'";
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Split(const std::string& line, char sep) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, sep)) cells.push_back(cell);
    return cells;
}

std::filesystem::path WriteTemp(const std::string& name, const std::string& bytes) {
    const auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// An independent solution of the same model at 300 K for set 1 (Si, one donor
// of 39 meV at 1e16 cm^-3): plain double, the neutrality equation solved by
// Brent-free bisection on a much finer tolerance, from the textbook formulas.
struct HandResult {
    double FermiEv, N, P;
};
HandResult HandCalculationSet1At300K() {
    const double q = 1.602e-19, k = 1.3804e-23, h = 6.624e-34, m0 = 9.109e-31, T = 300;
    const double eg = (1.17 - 4.73e-4 * T * T / (T + 636)) * q;
    const double kT = k * T;
    auto dos = [&](double m) { return 2 * 6 * std::pow(6.28 * m * m0 * kT / (h * h), 1.5); };
    const double nc = dos(0.33), nv = dos(0.55);
    const double nd = 1e22, ed = eg - 39e-3 * q;
    auto balance = [&](double ef) {
        const double n = nc * std::exp(-(eg - ef) / kT);
        const double p = nv * std::exp(-ef / kT);
        return p + nd / (1 + 2 * std::exp((ef - ed) / kT)) - n;
    };
    double lo = 0, hi = eg;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (balance(mid) > 0 ? lo : hi) = mid;
    }
    const double ef = 0.5 * (lo + hi);
    return {ef / q, nc * std::exp(-(eg - ef) / kT) * 1e-6, nv * std::exp(-ef / kT) * 1e-6};
}

}  // namespace

TEST(Cli, PrintsTheWholeTableOfTheFirstSet) {
    const Outcome o = RunCli(Example(1));
    ASSERT_EQ(o.Status, 0) << o.Err;
    const auto lines = Lines(o.Out);
    ASSERT_EQ(lines.size(), 692u);
    EXPECT_EQ(lines[0],
              "温度T [K]\tエネルギーギャップEg [eV]\tフェルミ準位EF [eV]\t電子濃度n(T) [cm^-3]\t"
              "正孔濃度p(T) [cm^-3]");
    EXPECT_EQ(Split(lines[1], '\t')[0], "10.000");
    EXPECT_EQ(Split(lines[691], '\t')[0], "700.000");

    const auto row300 = Split(lines[291], '\t');
    ASSERT_EQ(row300.size(), 5u);
    EXPECT_EQ(row300[0], "300.000");
    const HandResult hand = HandCalculationSet1At300K();
    EXPECT_NEAR(std::stod(row300[2]), hand.FermiEv, 2e-8);
    EXPECT_NEAR(std::stod(row300[3]) / hand.N, 1.0, 1e-9);
    EXPECT_NEAR(std::stod(row300[4]) / hand.P, 1.0, 1e-6);
}

TEST(Cli, CsvAndVerdict) {
    const Outcome o = RunCli("--csv --verdict " + Example(2));
    ASSERT_EQ(o.Status, 0) << o.Err;
    const auto lines = Lines(o.Out);
    ASSERT_EQ(lines.size(), 693u);
    EXPECT_EQ(lines[0].back(), '\r');  // RFC 4180 line ends
    EXPECT_EQ(Split(lines[1], ',').size(), 5u);
    EXPECT_EQ(lines.back(), "判定,電 子,ｎ形半導体\r");
    EXPECT_EQ(Lines(RunCli("--verdict " + Example(3)).Out).back(), "判定\t正 孔\tｐ形半導体");
}

TEST(Cli, ExitStatuses) {
    const auto zeroStep =
        WriteTemp("orvessa-zero-step.np",
                  "10\r\n700\r\n0\r\n39\r\n0\r\n0\r\n0\r\n1E16\r\n0\r\n0\r\n0\r\n1\r\n");
    const auto compensated =
        WriteTemp("orvessa-compensated.np",
                  "10\r\n700\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n");
    const auto reversed =
        WriteTemp("orvessa-reversed.np",
                  "-5\r\n-10\r\n1\r\n39\r\n0\r\n0\r\n0\r\n1E16\r\n0\r\n0\r\n0\r\n1\r\n");
    struct Case {
        std::string Args;
        int Status;
        std::string ErrPart;
    } cases[] = {
        {"'" + zeroStep.string() + "'", 1, "温度間隔が小さすぎます"},
        {"'" + compensated.string() + "'", 1, " 情報 < 結果報告 >"},
        {"'" + reversed.string() + "'", 1, "絶対温度は負の値は取り得ません"},
        {"/nonexistent/file.np", 2, "'' は浮動小数点数ではありません."},
        {"", 64, "Usage"},
        {"--bogus " + Example(1), 64, "unknown option"},
        {Example(1) + " " + Example(2), 64, "only one file"},
    };
    for (const auto& c : cases) {
        const Outcome o = RunCli(c.Args);
        EXPECT_EQ(o.Status, c.Status) << c.Args;
        EXPECT_NE(o.Err.find(c.ErrPart), std::string::npos) << c.Args << ": " << o.Err;
        EXPECT_TRUE(o.Out.empty()) << c.Args;
    }
    EXPECT_EQ(RunCli("--version").Status, 0);
    EXPECT_EQ(RunCli("--help").Status, 0);
}
