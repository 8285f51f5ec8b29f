#include "ui/crystals/user_crystal_store.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "application/user_crystals.h"
#include "simulation/crystal_database.h"
#include "ui/startup/language.h"

namespace orvessa::ui {

namespace {

QString InLanguage(const std::string& japanese, const std::string& english) {
    return QString::fromStdString(CurrentLanguage() == UiLanguage::English ? english : japanese);
}

}  // namespace

QString DefaultUserCrystalsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/crystals.json");
}

UserCrystalStore::UserCrystalStore(QString path) : Path(std::move(path)) {}

std::optional<QString> UserCrystalStore::load() {
    if (Loaded) return std::nullopt;
    Loaded = true;
    std::vector<std::string> builtIn;
    for (const CrystalParameters& c : BuiltInCrystals()) builtIn.push_back(c.Name);
    UserCrystalsRead read = ReadUserCrystalsFile(Path.toStdString(), builtIn);
    if (read.Status == UserCrystalsStatus::Ok) {
        Crystals = std::move(read.Crystals);
        return std::nullopt;
    }
    const QString problem = InLanguage(read.Japanese, read.English);
    const QString tag = QStringLiteral("bad-") +
                        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const SetAsideResult aside = SetFileAside(Path.toStdString(), tag.toStdString());
    if (aside.NewPath)
        return tr("結晶ファイル %1 は使えません。\n%2\n\nこのファイルは %3 "
                  "に移しました。組み込みの結晶はそのまま使えます。")
            .arg(QDir::toNativeSeparators(Path), problem,
                 QDir::toNativeSeparators(QString::fromStdString(*aside.NewPath)));
    WriteBlocked = QString::fromStdString(aside.Error);
    return tr("結晶ファイル %1 は使えません。\n%2\n\nこのファイルを別の名前に移せませんでした"
              "（%3）。上書きしないよう、このセッションでは結晶を保存しません。"
              "組み込みの結晶はそのまま使えます。")
        .arg(QDir::toNativeSeparators(Path), problem, *WriteBlocked);
}

std::vector<std::string> UserCrystalStore::takenNames(std::optional<std::size_t> except) const {
    std::vector<std::string> names;
    for (const CrystalParameters& c : BuiltInCrystals()) names.push_back(c.Name);
    for (std::size_t i = 0; i < Crystals.size(); ++i)
        if (i != except) names.push_back(Crystals[i].Name);
    return names;
}

std::optional<QString> UserCrystalStore::add(const CrystalParameters& crystal) {
    std::vector<CrystalParameters> next = Crystals;
    next.push_back(crystal);
    return write(std::move(next));
}

std::optional<QString> UserCrystalStore::replace(std::size_t index,
                                                 const CrystalParameters& crystal) {
    if (index >= Crystals.size()) return std::nullopt;
    std::vector<CrystalParameters> next = Crystals;
    next[index] = crystal;
    return write(std::move(next));
}

std::optional<QString> UserCrystalStore::remove(std::size_t index) {
    if (index >= Crystals.size()) return std::nullopt;
    std::vector<CrystalParameters> next = Crystals;
    next.erase(next.begin() + static_cast<std::ptrdiff_t>(index));
    return write(std::move(next));
}

std::optional<QString> UserCrystalStore::write(std::vector<CrystalParameters> crystals) {
    const QString shownPath = QDir::toNativeSeparators(Path);
    if (WriteBlocked)
        return tr("結晶ファイル %1 を別の名前に移せなかったため、保存しません（%2）。")
            .arg(shownPath, *WriteBlocked);
    // The configuration folder may not exist yet.
    const QString folder = QFileInfo(Path).absolutePath();
    if (!QDir().mkpath(folder))
        return tr("結晶ファイル %1 に保存できません（フォルダ %2 を作成できません）。")
            .arg(shownPath, QDir::toNativeSeparators(folder));
    if (const std::optional<std::string> failure = WriteUserCrystals(Path.toStdString(), crystals))
        return tr("結晶ファイル %1 に保存できません（%2）。")
            .arg(shownPath, QString::fromStdString(*failure));
    Crystals = std::move(crystals);
    return std::nullopt;
}

}  // namespace orvessa::ui
