#include "cli.h"

#include "results/condition_file.h"
#include "results/number_text.h"
#include "results/row_text.h"
#include "simulation/run.h"

#ifndef ORVESSA_VERSION
#define ORVESSA_VERSION "1.1"
#endif

namespace orvessa::cli {

namespace {

constexpr const char* kUsageText =
    "Usage: orvessa-cli [--csv] [--verdict] FILE.np\n"
    "       orvessa-cli --help | --version\n"
    "\n"
    "Reads the conditions saved in FILE.np, sweeps the temperature range and prints\n"
    "the result table (UTF-8, tab-separated; RFC 4180 CSV with --csv).\n"
    "  --verdict  after the table, print the majority carrier and conduction type\n"
    "\n"
    "Exit status: 0 computed, 1 refused, 2 unreadable file or bad value, 64 bad usage.\n";

std::string CsvField(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

void WriteRecord(std::ostream& out, const std::vector<std::string>& fields, bool csv) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out << (csv ? ',' : '\t');
        out << (csv ? CsvField(fields[i]) : fields[i]);
    }
    out << (csv ? "\r\n" : "\n");
}

std::string TrimLeadingBlanks(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

void ReportRefusal(std::ostream& err, RunRefusal refusal) {
    const RunMessage& m = MessageFor(refusal);
    err << m.Caption << "\n" << m.Text << "\n";
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool csv = false, verdict = false;
    std::string path;
    bool havePath = false;
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            out << kUsageText;
            return kComputed;
        }
        if (a == "--version") {
            out << "orvessa-cli " << ORVESSA_VERSION << "\n";
            return kComputed;
        }
        if (a == "--csv") {
            csv = true;
        } else if (a == "--verdict") {
            verdict = true;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            err << "orvessa-cli: unknown option " << a << "\n" << kUsageText;
            return kUsage;
        } else if (havePath) {
            err << "orvessa-cli: only one file may be given\n" << kUsageText;
            return kUsage;
        } else {
            path = a;
            havePath = true;
        }
    }
    if (!havePath) {
        err << kUsageText;
        return kUsage;
    }

    ConditionRecord record;
    try {
        record = ReadConditionRecord(ReadFileBytes(path));
    } catch (const ConversionError& e) {
        err << e.what() << ".\n";
        return kUnreadable;
    }
    const SimulationConditions conditions = ConditionsOf(record.Values, record.Material);
    if (auto refusal = ValidateTemperatures(conditions.StartTemperature, conditions.EndTemperature,
                                            conditions.StepTemperature)) {
        ReportRefusal(err, *refusal);
        return kRefused;
    }
    const PreparedDopants dopants = PrepareDopants(conditions);
    if (IsCompensated(dopants)) {
        ReportRefusal(err, RunRefusal::Compensated);
        return kRefused;
    }
    // A crystal number other than 1..3 keeps the constants in force, which
    // for a fresh program are silicon's.
    const MaterialParameters material =
        MaterialParametersFor(record.Material).value_or(*MaterialParametersFor(kSilicon));
    const std::vector<ResultRow> rows =
        RunSweep(material, dopants, conditions.StartTemperature, conditions.EndTemperature,
                 conditions.StepTemperature);

    const auto& headers = ResultHeaderTexts();
    WriteRecord(out, {headers.begin(), headers.end()}, csv);
    for (const ResultRow& row : rows) {
        const auto cells = ResultCellTexts(row);
        WriteRecord(out, {cells.begin(), cells.end()}, csv);
    }
    if (verdict) {
        const auto v = FinalVerdict(rows);
        const std::string pending = TrimLeadingBlanks(kVerdictPendingAfterClear);
        WriteRecord(out,
                    {"判定", v ? TrimLeadingBlanks(v->Majority) : pending,
                     v ? TrimLeadingBlanks(v->Type) : pending},
                    csv);
    }
    return out.good() ? kComputed : kUnreadable;
}

}  // namespace orvessa::cli
