#include "shown_run.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace orvessa::ui {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double OrNaN(const std::optional<double>& v) { return v ? *v : kNaN; }

QString CrystalName(MaterialId id) {
    switch (id) {
        case kSilicon:
            return QStringLiteral("Si");
        case kGermanium:
            return QStringLiteral("Ge");
        case kGalliumArsenide:
            return QStringLiteral("GaAs");
        default:
            return QStringLiteral("?");
    }
}

}  // namespace

QString BriefNumberText(double value) {
    QString text = QString::number(value, 'G', 6);  // "1E+15", "2.5E-05"
    const qsizetype e = text.indexOf(u'E');
    if (e < 0) return text;
    const bool negative = text.at(e + 1) == u'-';
    qsizetype digits = e + 2;
    while (digits < text.size() - 1 && text.at(digits) == u'0') ++digits;
    return text.left(e + 1) + (negative ? QStringLiteral("-") : QString()) + text.mid(digits);
}

bool IsDensity(RunQuantity quantity) {
    return quantity == RunQuantity::Electrons || quantity == RunQuantity::Holes ||
           quantity == RunQuantity::IntrinsicDensity || quantity == RunQuantity::NetDoping;
}

ShownRun::ShownRun(const SimulationConditions& conditions, const MaterialParameters& material,
                   std::vector<ResultRow> rows)
    : Conditions(conditions), Material(material), Rows(std::move(rows)) {}

const SweepAnalysis& ShownRun::analysis() const {
    if (!Analysis) Analysis = AnalyseSweep(Material, TypedDopantsOf(Conditions), Rows);
    return *Analysis;
}

bool ShownRun::has(RunQuantity quantity) const {
    const SimulationConditions& c = Conditions;
    switch (quantity) {
        case RunQuantity::Donor1Level:
        case RunQuantity::Donor1Ionised:
            return c.Donor1.DensityCm3 != 0;
        case RunQuantity::Donor2Level:
        case RunQuantity::Donor2Ionised:
            return c.Donor2.DensityCm3 != 0;
        case RunQuantity::Acceptor1Level:
        case RunQuantity::Acceptor1Ionised:
            return c.Acceptor1.DensityCm3 != 0;
        case RunQuantity::Acceptor2Level:
        case RunQuantity::Acceptor2Ionised:
            return c.Acceptor2.DensityCm3 != 0;
        case RunQuantity::NetDoping:
            return analysis().NetDoping > 0;
        default:
            return true;
    }
}

double ShownRun::value(RunQuantity quantity, std::size_t row) const {
    const ResultRow& r = Rows[row];
    switch (quantity) {
        case RunQuantity::Electrons:
            return r.ElectronDensity;
        case RunQuantity::Holes:
            return r.HoleDensity;
        case RunQuantity::Fermi:
            return r.FermiEv;
        case RunQuantity::ConductionEdge:
            return r.GapEv;
        case RunQuantity::ValenceEdge:
            return 0.0;
        case RunQuantity::NetDoping:
            return analysis().NetDoping;
        default:
            break;
    }
    const RowAnalysis& a = analysis().Rows[row];
    switch (quantity) {
        case RunQuantity::IntrinsicLevel:
            return a.IntrinsicLevel;
        case RunQuantity::Donor1Level:
            return OrNaN(a.DonorLevel[0]);
        case RunQuantity::Donor2Level:
            return OrNaN(a.DonorLevel[1]);
        case RunQuantity::Acceptor1Level:
            return OrNaN(a.AcceptorLevel[0]);
        case RunQuantity::Acceptor2Level:
            return OrNaN(a.AcceptorLevel[1]);
        case RunQuantity::IntrinsicDensity:
            return a.IntrinsicDensity;
        case RunQuantity::Donor1Ionised:
            return OrNaN(a.DonorIonised[0]);
        case RunQuantity::Donor2Ionised:
            return OrNaN(a.DonorIonised[1]);
        case RunQuantity::Acceptor1Ionised:
            return OrNaN(a.AcceptorIonised[0]);
        case RunQuantity::Acceptor2Ionised:
            return OrNaN(a.AcceptorIonised[1]);
        case RunQuantity::ConductionGapInKT:
            return a.ConductionGapInKT;
        case RunQuantity::ValenceGapInKT:
            return a.ValenceGapInKT;
        default:
            return kNaN;
    }
}

QSharedPointer<QCPGraphDataContainer> ShownRun::curve(RunQuantity quantity,
                                                      TemperatureAxis axis) const {
    auto& cached = Curves[{quantity, axis}];
    if (cached) return cached;

    const bool density = IsDensity(quantity);
    QVector<QCPGraphData> data;
    data.reserve(static_cast<qsizetype>(Rows.size()));
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        const double t = Rows[i].Temperature;
        const double x = axis == TemperatureAxis::Kelvin ? t : 1000.0 / t;
        double y = value(quantity, i);
        if (!std::isfinite(y) || (density && y <= 0)) y = kNaN;
        if (std::isfinite(x)) data.append(QCPGraphData(x, y));
    }
    // A sweep rises in T, so its 1000/T points fall: turned round, they are
    // in order without a sort.
    auto less = [](const QCPGraphData& a, const QCPGraphData& b) { return a.key < b.key; };
    if (!std::is_sorted(data.cbegin(), data.cend(), less)) {
        std::reverse(data.begin(), data.end());
        if (!std::is_sorted(data.cbegin(), data.cend(), less))
            std::stable_sort(data.begin(), data.end(), less);
    }
    cached = QSharedPointer<QCPGraphDataContainer>::create();
    cached->set(data, true);
    return cached;
}

QString ShownRun::label() const {
    struct Entry {
        const char* Name;
        const DopantEntry* Dopant;
    };
    const SimulationConditions& c = Conditions;
    const Entry entries[] = {
        {"D1", &c.Donor1}, {"D2", &c.Donor2}, {"A1", &c.Acceptor1}, {"A2", &c.Acceptor2}};
    QStringList dopants;
    for (const Entry& e : entries) {
        if (e.Dopant->DensityCm3 == 0) continue;
        dopants << QStringLiteral("%1 %2 meV %3")
                       .arg(QLatin1String(e.Name), BriefNumberText(e.Dopant->EnergyMeV),
                            BriefNumberText(e.Dopant->DensityCm3));
    }
    return QStringLiteral("%1  %2").arg(CrystalName(c.Material),
                                        dopants.join(QStringLiteral(", ")));
}

}  // namespace orvessa::ui
