#include "cli.h"

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string_view>
#include <variant>

#include "application/english_texts.h"
#include "application/input_model.h"
#include "inputs/impurity_catalogue.h"
#include "results/condition_file.h"
#include "results/file_access.h"
#include "results/number_text.h"
#include "results/row_text.h"
#include "results/table_text.h"
#include "simulation/run.h"

#ifndef ORVESSA_VERSION
#define ORVESSA_VERSION "1.1"
#endif

namespace orvessa::cli {

namespace {

constexpr const char* kUsageText =
    "Usage: orvessa-cli [--material Si|Ge|GaAs] [--start K] [--end K] [--step K]\n"
    "                   [--donor1 E:N] [--donor2 E:N] [--acceptor1 E:N] [--acceptor2 E:N]\n"
    "                   [--save FILE.np] [--csv | --json] [--verdict] [--analysis]\n"
    "                   [--lang ja|en]\n"
    "       orvessa-cli [--csv | --json] [--verdict] [--analysis] [--lang ja|en] FILE.np\n"
    "       orvessa-cli --help | --version\n"
    "\n"
    "Sweeps the temperature range of the conditions given as options, or of those\n"
    "saved in FILE.np, and prints the result table (UTF-8, tab-separated).\n"
    "  --material   host crystal (default Si)\n"
    "  --start, --end, --step\n"
    "               temperature range and step in K (default 10, 700, 1)\n"
    "  --donor1 E:N, --donor2 E:N, --acceptor1 E:N, --acceptor2 E:N\n"
    "               switch a dopant row on: E is the ionisation energy in meV or\n"
    "               the name of an impurity of the crystal for that row (P, B, ...),\n"
    "               N the density in cm^-3; donor 1 or acceptor 1 is required\n"
    "  --save FILE.np\n"
    "               also write the conditions as the window saves them\n"
    "  --csv        RFC 4180 CSV instead of tab-separated text\n"
    "  --json       one JSON document: conditions, columns, rows (exact doubles),\n"
    "               verdict\n"
    "  --verdict    after the table, print the majority carrier and conduction type\n"
    "  --analysis   add the intrinsic level Ei, the intrinsic density ni and the\n"
    "               ionised fraction of each dopant to every row; with --json also\n"
    "               the net doping, the end of freeze-out, the onset of intrinsic\n"
    "               conduction and the ranges outside the model's validity\n"
    "  --lang en    headers, verdicts and messages in English (default ja)\n"
    "\n"
    "Numbers are read as the window reads its fields: \"1e16\" or \"1E16\", no commas.\n"
    "Exit status: 0 computed, 1 refused by the run's checks, 2 unreadable file,\n"
    "bad value or failed save, 64 bad usage.\n";

constexpr std::array<std::string_view, 4> kDopantOptions = {"--donor1", "--donor2", "--acceptor1",
                                                            "--acceptor2"};

struct CrystalName {
    std::string_view Name;
    MaterialId Id;
};
constexpr std::array<CrystalName, 3> kCrystals = {
    {{"Si", kSilicon}, {"Ge", kGermanium}, {"GaAs", kGalliumArsenide}}};

struct Options {
    bool Csv = false;
    bool Json = false;
    bool Verdict = false;
    bool Analysis = false;
    bool English = false;  // --lang en
    std::optional<std::string> Material, Start, End, Step, Save;
    std::array<std::optional<std::string>, 4> Dopants;  // in DopantRow order
    std::optional<std::string> File;

    bool HasConditions() const {
        if (Material || Start || End || Step || Save) return true;
        for (const auto& d : Dopants)
            if (d) return true;
        return false;
    }
};

// The option whose value lands in a field, for messages.
std::string_view OptionOfField(int edit) {
    if (edit >= 1 && edit <= 8) return kDopantOptions[static_cast<std::size_t>((edit - 1) % 4)];
    if (edit == 11) return "--start";
    if (edit == 12) return "--end";
    return "--step";
}

void WriteRecord(std::ostream& out, const std::vector<std::string>& fields, bool csv) {
    std::string line;
    AppendTableRecord(line, fields, csv ? TableTextFormat::Csv : TableTextFormat::Tsv);
    out << line;
}

std::string TrimLeadingBlanks(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

// A core text in the language of the output.
std::string Said(std::string_view japanese, bool english) {
    return std::string(english ? EnglishTextFor(japanese) : japanese);
}

std::string ConversionMessage(const std::string& message, const std::string& text, bool english) {
    return english ? EnglishMessageOf(ConversionError(message, text)) : message;
}

void ReportRefusal(std::ostream& err, RunRefusal refusal, bool english) {
    const RunMessage& m = MessageFor(refusal);
    err << Said(m.Caption, english) << "\n" << Said(m.Text, english) << "\n";
}

int Usage(std::ostream& err, const std::string& problem) {
    err << "orvessa-cli: " << problem << "\n" << kUsageText;
    return kUsage;
}

// The shortest text that reads back as the same double; JSON has no
// infinities or NaN, so those are null.
std::string ShortestNumber(double value) {
    if (!std::isfinite(value)) return "null";
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

// nlohmann's own float output is round-trip safe but not always the
// shortest text, so floats are written here and everything else by the library.
void WriteJson(std::ostream& out, const nlohmann::ordered_json& j) {
    switch (j.type()) {
        case nlohmann::ordered_json::value_t::object: {
            out << '{';
            bool first = true;
            for (const auto& [key, value] : j.items()) {
                if (!first) out << ',';
                first = false;
                out << nlohmann::ordered_json(key).dump() << ':';
                WriteJson(out, value);
            }
            out << '}';
            break;
        }
        case nlohmann::ordered_json::value_t::array: {
            out << '[';
            for (std::size_t i = 0; i < j.size(); ++i) {
                if (i) out << ',';
                WriteJson(out, j[i]);
            }
            out << ']';
            break;
        }
        case nlohmann::ordered_json::value_t::number_float:
            out << ShortestNumber(j.get<double>());
            break;
        default:
            out << j.dump();
    }
}

std::string_view CrystalNameOf(MaterialId id) {
    for (const CrystalName& c : kCrystals)
        if (c.Id == id) return c.Name;
    return "";
}

// Returns the exit status when parsing ends the tool, nothing to go on.
std::optional<int> Parse(const std::vector<std::string>& args, Options& o, std::ostream& out,
                         std::ostream& err) {
    bool onlyFiles = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool isOption = !onlyFiles && a.size() > 1 && a[0] == '-';
        if (!isOption) {
            if (o.File) return Usage(err, "only one file may be given");
            o.File = a;
            continue;
        }
        if (a == "--") {
            onlyFiles = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            out << kUsageText;
            return kComputed;
        }
        if (a == "--version") {
            out << "orvessa-cli " << ORVESSA_VERSION << "\n";
            return kComputed;
        }
        if (a == "--csv") {
            o.Csv = true;
            continue;
        }
        if (a == "--json") {
            o.Json = true;
            continue;
        }
        if (a == "--verdict") {
            o.Verdict = true;
            continue;
        }
        if (a == "--analysis") {
            o.Analysis = true;
            continue;
        }
        if (a == "--lang" || a.starts_with("--lang=")) {
            std::string value = a.size() > 6 ? a.substr(7) : std::string();
            if (a.size() == 6) {
                if (i + 1 >= args.size()) return Usage(err, "option --lang needs a value");
                value = args[++i];
            }
            if (value != "en" && value != "ja") return Usage(err, "unknown language " + value);
            o.English = value == "en";
            continue;
        }
        // Options with a value: "--name value" or "--name=value".
        const std::size_t eq = a.find('=');
        const std::string name = a.substr(0, eq);
        std::optional<std::string>* slot = nullptr;
        if (name == "--material") slot = &o.Material;
        if (name == "--start") slot = &o.Start;
        if (name == "--end") slot = &o.End;
        if (name == "--step") slot = &o.Step;
        if (name == "--save") slot = &o.Save;
        for (std::size_t d = 0; d < kDopantOptions.size(); ++d)
            if (name == kDopantOptions[d]) slot = &o.Dopants[d];
        if (!slot) return Usage(err, "unknown option " + a);
        if (eq != std::string::npos) {
            *slot = a.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            *slot = args[++i];
        } else {
            return Usage(err, "option " + name + " needs a value");
        }
    }
    if (o.Csv && o.Json) return Usage(err, "--csv and --json exclude each other");
    if (o.File && o.HasConditions())
        return Usage(err, "a file cannot be combined with condition options");
    return std::nullopt;
}

// The analysis columns of the table: their headers, and the texts of one row
// (empty for a dopant of density 0).
constexpr std::array<const char*, 6> kAnalysisHeaders = {
    "真性準位Ei [eV]",    "真性キャリア濃度ni [cm^-3]", "ドナー１イオン化率",
    "ドナー２イオン化率", "アクセプタ１イオン化率",     "アクセプタ２イオン化率"};
constexpr std::array<const char*, 6> kEnglishAnalysisHeaders = {
    "Intrinsic level Ei [eV]",  "Intrinsic density ni [cm^-3]", "Donor 1 ionised fraction",
    "Donor 2 ionised fraction", "Acceptor 1 ionised fraction",  "Acceptor 2 ionised fraction"};

std::array<std::optional<double>, 6> AnalysisValues(const RowAnalysis& a) {
    return {a.IntrinsicLevel,  a.IntrinsicDensity,   a.DonorIonised[0],
            a.DonorIonised[1], a.AcceptorIonised[0], a.AcceptorIonised[1]};
}

void PrintTable(std::ostream& out, const std::vector<ResultRow>& rows, bool csv, bool verdict,
                const SweepAnalysis* analysis, bool english) {
    std::vector<std::string> headers;
    for (const std::string& h : ResultHeaderTexts()) headers.push_back(Said(h, english));
    if (analysis)
        for (const char* h : english ? kEnglishAnalysisHeaders : kAnalysisHeaders)
            headers.push_back(h);
    WriteRecord(out, headers, csv);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto cells = ResultCellTexts(rows[i]);
        std::vector<std::string> record(cells.begin(), cells.end());
        if (analysis)
            for (const auto& v : AnalysisValues(analysis->Rows[i]))
                record.push_back(v ? FormatGeneralNumber(*v) : std::string());
        WriteRecord(out, record, csv);
    }
    if (verdict) {
        const auto v = FinalVerdict(rows);
        const std::string pending = TrimLeadingBlanks(Said(kVerdictPendingAfterClear, english));
        WriteRecord(
            out,
            {Said("判定", english), v ? TrimLeadingBlanks(Said(v->Majority, english)) : pending,
             v ? TrimLeadingBlanks(Said(v->Type, english)) : pending},
            csv);
    }
}

}  // namespace

std::string ResultJson(const RunPlan& plan, MaterialId crystal, const std::vector<ResultRow>& rows,
                       const SweepAnalysis* analysis, bool english) {
    using Json = nlohmann::ordered_json;
    const SimulationConditions& c = plan.Conditions;
    auto dopant = [](const DopantEntry& d) {
        return Json{{"energy_meV", d.EnergyMeV}, {"density_cm3", d.DensityCm3}};
    };
    Json doc;
    doc["conditions"] = Json{{"crystal", std::string(CrystalNameOf(crystal))},
                             {"start_K", c.StartTemperature},
                             {"end_K", c.EndTemperature},
                             {"step_K", c.StepTemperature},
                             {"donor1", dopant(c.Donor1)},
                             {"donor2", dopant(c.Donor2)},
                             {"acceptor1", dopant(c.Acceptor1)},
                             {"acceptor2", dopant(c.Acceptor2)}};
    doc["columns"] = Json::array({"T_K", "Eg_eV", "EF_eV", "n_cm3", "p_cm3"});
    if (analysis)
        for (const char* name : {"Ei_eV", "ni_cm3", "donor1_ionised", "donor2_ionised",
                                 "acceptor1_ionised", "acceptor2_ionised"})
            doc["columns"].push_back(name);
    Json table = Json::array();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ResultRow& r = rows[i];
        Json row =
            Json::array({r.Temperature, r.GapEv, r.FermiEv, r.ElectronDensity, r.HoleDensity});
        if (analysis)
            for (const auto& v : AnalysisValues(analysis->Rows[i]))
                row.push_back(v ? Json(*v) : Json(nullptr));
        table.push_back(std::move(row));
    }
    doc["rows"] = std::move(table);
    if (const auto v = FinalVerdict(rows))
        doc["verdict"] = Json{{"majority", TrimLeadingBlanks(Said(v->Majority, english))},
                              {"type", TrimLeadingBlanks(Said(v->Type, english))}};
    else
        doc["verdict"] = nullptr;
    if (analysis) {
        auto optional = [](const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); };
        Json ranges = Json::array();
        for (const DegenerateRange& d : analysis->DegenerateRanges)
            ranges.push_back(
                Json{{"edge", DegenerateEdgeName(d.Edge)}, {"from_K", d.FromK}, {"to_K", d.ToK}});
        doc["analysis"] = Json{{"net_doping_cm3", analysis->NetDoping},
                               {"freeze_out_end_K", optional(analysis->FreezeOutEnd)},
                               {"intrinsic_onset_K", optional(analysis->IntrinsicOnset)},
                               {"degenerate", std::move(ranges)}};
    }
    std::ostringstream text;
    WriteJson(text, doc);
    text << '\n';
    return text.str();
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    if (const auto status = Parse(args, o, out, err)) return *status;

    // The same inputs as the first tab of the window, filled the way the
    // window would be: from the options, or by opening the file.
    InputModel model;
    RunKind kind = RunKind::Run;
    if (o.File) {
        const FileHead head = ReadFileHead(*o.File);
        if (head.Error) {
            err << "orvessa-cli: " << *o.File << ": " << *head.Error << "\n";
            return kUnreadable;
        }
        const FileApplication applied = model.ApplyConditionFile(head.Bytes);
        if (applied.Failure) {
            err << "orvessa-cli: " << *o.File << ": "
                << ConversionMessage(*applied.Failure, applied.FailureText, o.English) << ".\n";
            return kUnreadable;
        }
        kind = RunKind::Open;
    } else {
        if (o.Material) {
            const CrystalName* found = nullptr;
            for (const CrystalName& c : kCrystals)
                if (c.Name == *o.Material) found = &c;
            if (!found) return Usage(err, "unknown crystal " + *o.Material + " (Si, Ge or GaAs)");
            model.SelectCrystal(found->Id);
        }
        if (o.Start) model.EditFieldText(11, *o.Start);
        if (o.End) model.EditFieldText(12, *o.End);
        if (o.Step) model.EditFieldText(13, *o.Step);
        for (std::size_t d = 0; d < o.Dopants.size(); ++d) {
            if (!o.Dopants[d]) continue;
            const std::string& value = *o.Dopants[d];
            const std::size_t colon = value.find(':');
            if (colon == std::string::npos)
                return Usage(err, std::string(kDopantOptions[d]) + " needs E:N, not " + value);
            const auto row = static_cast<DopantRow>(d);
            const std::string energy = value.substr(0, colon);
            model.Tick(row);
            model.EditFieldText(static_cast<int>(d) + 1,
                                RowImpurityEnergy(model.Material(), row, energy).value_or(energy));
            model.EditFieldText(static_cast<int>(d) + 5, value.substr(colon + 1));
        }
    }

    const RunStart start = PlanRun(model.RunInputsFor(kind));
    if (const auto* refusal = std::get_if<RunRefusal>(&start)) {
        ReportRefusal(err, *refusal, o.English);
        return kRefused;
    }
    if (const auto* failure = std::get_if<FieldConversionFailure>(&start)) {
        err << "orvessa-cli: " << OptionOfField(failure->Edit) << ": "
            << ConversionMessage(failure->Message, failure->Text, o.English) << ".\n";
        return kUnreadable;
    }
    const RunPlan& plan = std::get<RunPlan>(start);
    const std::vector<ResultRow> rows = SweepPlan(plan);

    if (o.Save) {
        if (const auto error =
                WriteFileAtomically(*o.Save, EncodeBufferLines(plan.ConditionLines))) {
            err << "orvessa-cli: cannot save " << *o.Save << ": " << *error << "\n";
            return kUnreadable;
        }
    }
    std::optional<SweepAnalysis> analysis;
    if (o.Analysis) analysis = AnalyseSweep(plan.Parameters, TypedDopantsOf(plan.Conditions), rows);
    const SweepAnalysis* shown = analysis ? &*analysis : nullptr;
    if (o.Json)
        out << ResultJson(plan, model.Crystal(), rows, shown, o.English);
    else
        PrintTable(out, rows, o.Csv, o.Verdict, shown, o.English);
    return out.good() ? kComputed : kUnreadable;
}

}  // namespace orvessa::cli
