// --transport and --hall-factor of the command-line tool.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli_outcome.h"
#include "simulation/crystal_database.h"
#include "simulation/doping_scan.h"
#include "simulation/semiconductor_model.h"

using namespace orvessa;
using orvessa::testing::Outcome;
using orvessa::testing::RunIn;

namespace {

const std::vector<std::string> kSweep = {
    "--material", "Si", "--model", "physical", "--donor1", "45:1e16", "--acceptor1", "45:5e15",
    "--start",    "20", "--end",   "600",      "--step",   "20",      "--transport"};

std::vector<std::string> With(std::vector<std::string> args, std::vector<std::string> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

SimulationConditions SweepConditions() {
    SimulationConditions c;
    c.Material = kSilicon;
    c.Donor1 = {45, 1e16};
    c.Acceptor1 = {45, 5e15};
    return c;
}

const char* const kColumns[] = {"mu_n_cm2Vs", "mu_p_cm2Vs", "sigma_S_cm", "rho_Ohm_cm",
                                "RH_cm3_C",   "nH_cm3",     "muH_cm2Vs"};

// The JSON rows carry, after the five columns, the model's own transport of
// each row, exactly; the Hall factors asked for are named.
TEST(CliTransport, JsonRowsAreTheModelsTransportExactly) {
    const SemiconductorModel model =
        SemiconductorModel::Physical(*FindBuiltInCrystal("Si"), Statistics::FermiDirac);
    const SimulationConditions c = SweepConditions();
    const struct {
        std::vector<std::string> Extra;
        HallFactorChoice Hall;
        nlohmann::json Named;
    } cases[] = {
        {{}, {}, nlohmann::json{{"electrons", 1.0}, {"holes", 1.0}}},
        {{"--hall-factor", "1.18,0.9"},
         {false, 1.18, 0.9},
         nlohmann::json{{"electrons", 1.18}, {"holes", 0.9}}},
        {{"--hall-factor=computed"}, {true}, nlohmann::json("computed")},
    };
    for (const auto& k : cases) {
        const Outcome o = RunIn(With(With(kSweep, {"--json"}), k.Extra));
        ASSERT_EQ(o.Status, 0) << o.Err;
        const auto doc = nlohmann::json::parse(o.Out);
        const auto& columns = doc.at("columns");
        ASSERT_EQ(columns.size(), 12u);
        for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(columns[5 + i], kColumns[i]);
        EXPECT_EQ(doc.at("transport").at("hall_factor"), k.Named);
        EXPECT_EQ(doc.at("transport").at("crystal_transport").at("relative_permittivity"), 11.7);
        const auto& rows = doc.at("rows");
        ASSERT_EQ(rows.size(), 30u);
        for (const auto& row : rows) {
            const double t = row[0].get<double>();
            const ResultRow r = model.RowAt(c, t);
            ASSERT_EQ(row[3].get<double>(), r.ElectronDensity) << t;
            const TransportRow tr = *model.TransportOf(c, r, k.Hall);
            const double expected[] = {tr.ElectronMobility, tr.HoleMobility,    tr.Conductivity,
                                       tr.Resistivity,      tr.HallCoefficient, tr.HallDensity,
                                       tr.HallMobility};
            for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(row[5 + i].get<double>(), expected[i]);
        }
    }
}

// The table and the CSV: headers in the language asked for, seven more cells
// a row, under the teaching model as under the physical one; a scan carries
// the same columns against the density.
TEST(CliTransport, TableCsvAndScanCarryTheColumns) {
    const std::vector<std::string> teaching = {"--material", "Si",  "--donor1",   "45:1e15",
                                               "--start",    "100", "--end",      "300",
                                               "--step",     "100", "--transport"};
    const Outcome table = RunIn(With(teaching, {"--lang", "en"}));
    ASSERT_EQ(table.Status, 0) << table.Err;
    std::istringstream lines(table.Out);
    std::string header;
    std::getline(lines, header);
    EXPECT_NE(header.find("\tElectron mobility mu_n [cm^2/Vs]\tHole mobility mu_p [cm^2/Vs]\t"
                          "Conductivity sigma [S/cm]\tResistivity rho [Ohm cm]\tHall coefficient "
                          "R_H [cm^3/C]\tHall density n_H [cm^-3]\tHall mobility mu_H [cm^2/Vs]"),
              std::string::npos)
        << header;
    const Outcome japanese = RunIn(teaching);
    EXPECT_NE(japanese.Out.find("電子移動度μn [cm^2/Vs]"), std::string::npos);
    EXPECT_NE(japanese.Out.find("ホール移動度μ_H [cm^2/Vs]"), std::string::npos);

    const Outcome csv = RunIn(With(teaching, {"--csv"}));
    ASSERT_EQ(csv.Status, 0) << csv.Err;
    std::istringstream records(csv.Out);
    int count = 0;
    for (std::string line; std::getline(records, line); ++count) {
        std::size_t commas = 0;
        for (char ch : line) commas += ch == ',';
        EXPECT_EQ(commas, 11u) << line;
    }
    EXPECT_EQ(count, 4);

    const Outcome scan =
        RunIn({"--scan", "donor1:1e14:1e17", "--per-decade", "2", "--at", "300", "--material", "Si",
               "--model", "physical", "--donor1", "45:1e15", "--json", "--transport"});
    ASSERT_EQ(scan.Status, 0) << scan.Err;
    const auto doc = nlohmann::json::parse(scan.Out);
    ASSERT_EQ(doc.at("columns").size(), 12u);
    EXPECT_EQ(doc.at("columns")[11], "muH_cm2Vs");
    const SemiconductorModel model =
        SemiconductorModel::Physical(*FindBuiltInCrystal("Si"), Statistics::FermiDirac);
    SimulationConditions c;
    c.Material = kSilicon;
    c.Donor1 = {45, 1e15};
    const auto& rows = doc.at("rows");
    ASSERT_EQ(rows.size(), 7u);
    for (const auto& row : rows) {
        const SimulationConditions point =
            WithDensity(c, ScannedDopant::Donor1, row[0].get<double>());
        const TransportRow tr = *model.TransportOf(point, model.RowAt(point, 300), {});
        EXPECT_EQ(row[5].get<double>(), tr.ElectronMobility);
        EXPECT_EQ(row[8].get<double>(), tr.Resistivity);
        // n-type: R_H < 0 and the Hall density carries its sign.
        EXPECT_LT(row[10].get<double>(), 0);
    }
    // More donors, more ionised scatterers: the mobility falls along the scan.
    EXPECT_LT(rows.back()[5].get<double>(), rows.front()[5].get<double>());
}

// Refused with exit 64 and a message that names the problem: a Hall factor
// that is not a finite number > 0, --hall-factor without --transport, and a
// crystal without transport constants.
TEST(CliTransport, RefusalsNameTheProblem) {
    for (const char* bad : {"0,1", "1,-1", "nan,1", "1,inf", "1", "x,1", "1,2,3", ""}) {
        const Outcome o = RunIn(With(kSweep, {"--hall-factor", bad}));
        EXPECT_EQ(o.Status, 64) << bad;
        EXPECT_NE(o.Err.find("--hall-factor"), std::string::npos) << bad;
        EXPECT_TRUE(o.Out.empty()) << bad;
    }
    const Outcome alone =
        RunIn({"--material", "Si", "--donor1", "45:1e15", "--hall-factor", "1,1"});
    EXPECT_EQ(alone.Status, 64);
    EXPECT_NE(alone.Err.find("--hall-factor needs --transport or --fit"), std::string::npos);

    for (const char* lang : {"ja", "en"}) {
        const Outcome o =
            RunIn({"--material", "GaN", "--donor1", "Si:1e17", "--transport", "--lang", lang});
        EXPECT_EQ(o.Status, 64) << lang;
        EXPECT_TRUE(o.Out.empty());
        EXPECT_NE(o.Err.find("GaN"), std::string::npos) << o.Err;
        EXPECT_NE(
            o.Err.find(std::string(lang) == "en" ? "no transport constants" : "輸送特性の定数"),
            std::string::npos)
            << o.Err;
        const Outcome scan =
            RunIn({"--scan", "donor1:1e15:1e17", "--at", "300", "--material", "4H-SiC", "--donor1",
                   "50:1e16", "--transport", "--lang", lang});
        EXPECT_EQ(scan.Status, 64) << scan.Err;
    }
    // The same crystal without --transport runs as before.
    EXPECT_EQ(RunIn({"--material", "GaN", "--donor1", "Si:1e17"}).Status, 0);
}

}  // namespace
