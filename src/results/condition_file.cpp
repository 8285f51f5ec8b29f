#include "results/condition_file.h"

#include <filesystem>
#include <fstream>

#include "results/number_text.h"
#include "results/text_encoding.h"

namespace orvessa {

ConditionValues ValuesOf(const SimulationConditions& c) {
    return {c.StartTemperature,  c.EndTemperature,       c.StepTemperature,     c.Donor1.EnergyMeV,
            c.Donor2.EnergyMeV,  c.Acceptor1.EnergyMeV,  c.Acceptor2.EnergyMeV, c.Donor1.DensityCm3,
            c.Donor2.DensityCm3, c.Acceptor1.DensityCm3, c.Acceptor2.DensityCm3};
}

SimulationConditions ConditionsOf(const ConditionValues& v, MaterialId material) {
    SimulationConditions c;
    c.Material = material;
    c.StartTemperature = v[0];
    c.EndTemperature = v[1];
    c.StepTemperature = v[2];
    c.Donor1.EnergyMeV = v[3];
    c.Donor2.EnergyMeV = v[4];
    c.Acceptor1.EnergyMeV = v[5];
    c.Acceptor2.EnergyMeV = v[6];
    c.Donor1.DensityCm3 = v[7];
    c.Donor2.DensityCm3 = v[8];
    c.Acceptor1.DensityCm3 = v[9];
    c.Acceptor2.DensityCm3 = v[10];
    return c;
}

void AppendConditionLines(std::vector<std::string>& buffer, const ConditionValues& values,
                          MaterialId material) {
    for (double v : values) buffer.push_back(FormatGeneralNumber(v));
    buffer.push_back(std::to_string(material));
    buffer.emplace_back(kSeparatorLine);
    buffer.emplace_back(kWarningLine);
}

std::string EncodeBufferLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += Utf8ToCp932(line);
        bytes += "\r\n";
    }
    return bytes;
}

std::array<std::string, 12> SplitValueLines(std::string_view bytes) {
    constexpr std::size_t kLineBuffer = 49;
    std::array<std::string, 12> lines;
    std::size_t pos = 0;
    bool failed = false;  // a too-long line or the end of the data stops all later reads
    for (std::string& line : lines) {
        if (failed) break;
        std::size_t stored = 0;
        bool sawEnd = false;
        while (pos < bytes.size()) {
            char c = bytes[pos];
            // Text mode: CR LF reads as a single LF.
            if (c == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') {
                ++pos;
                c = '\n';
            }
            if (c == '\n') {
                ++pos;
                sawEnd = true;
                break;
            }
            if (stored == kLineBuffer) break;  // the line goes on beyond the buffer
            line.push_back(c);
            ++stored;
            ++pos;
        }
        if (sawEnd) continue;
        if (pos >= bytes.size()) {
            // End of data: a last line without a line end is read normally;
            // a read that found nothing at all fails, and so do all after it.
            if (stored == 0) line.clear();
            failed = true;
        } else {
            failed = true;  // more than 49 bytes: keep the first 49
        }
    }
    return lines;
}

void ReadConditionLines(std::string_view bytes, const ConditionValueSink& sink) {
    const std::array<std::string, 12> lines = SplitValueLines(bytes);
    for (int i = 0; i < 12; ++i) {
        const std::string& text = lines[static_cast<std::size_t>(i)];
        try {
            if (i < 11) {
                const double value = ParseNumberText(text);
                if (sink.Number) sink.Number(i + 1, value);
            } else {
                const std::int32_t value = ParseIntegerText(text);
                if (sink.Material) sink.Material(value);
            }
        } catch (const ConversionError&) {
            // The message shows the line as the user would see it; a NUL byte
            // would cut the message short, so it shows as a replacement mark.
            std::string shown = Cp932ToUtf8(text);
            for (std::size_t at = shown.find('\0'); at != std::string::npos;
                 at = shown.find('\0', at))
                shown.replace(at, 1, "\xEF\xBF\xBD");
            throw ConversionError(
                FormatMessage(i < 11 ? kNotAFloatMessage : kNotAnIntegerMessage, shown), shown);
        }
    }
}

ConditionRecord ReadConditionRecord(std::string_view bytes) {
    ConditionRecord record;
    ReadConditionLines(bytes, {[&](int line, double v) { record.Values[line - 1] = v; },
                               [&](std::int32_t m) { record.Material = m; }});
    return record;
}

std::string ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    // Only a regular file is read: a pipe or a device could block or never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string bytes(maxBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(maxBytes));
    const std::streamsize got = in.gcount();
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

}  // namespace orvessa
