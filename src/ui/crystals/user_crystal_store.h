// The user's own crystals as the window keeps them: read once from their
// JSON file, changed only through a successful atomic write of the whole
// list, so what is shown is always what the file holds.
//
// A file that cannot be taken as it is (corrupt, of a newer form, or
// unreadable) is moved aside under a dated name and reported once; the
// built-in crystals work all the same. Should moving it aside fail, the store
// refuses to write, so the file is never overwritten unseen.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "simulation/crystal_parameters.h"

namespace orvessa::ui {

// Where the user's crystals live: crystals.json in the application's
// configuration folder.
QString DefaultUserCrystalsPath();

class UserCrystalStore {
    Q_DECLARE_TR_FUNCTIONS(orvessa::ui::UserCrystalStore)
  public:
    explicit UserCrystalStore(QString path);

    const QString& path() const { return Path; }

    // Reads the file the first time it is called; later calls do nothing.
    // Returns the report of a file that was set aside or could not be used,
    // in the language of the interface, once.
    std::optional<QString> load();
    bool loaded() const { return Loaded; }

    const std::vector<CrystalParameters>& crystals() const { return Crystals; }

    // Every name in use: the built-in crystals, then the user's, leaving out
    // the user crystal at `except` (its own name is no clash).
    std::vector<std::string> takenNames(std::optional<std::size_t> except = std::nullopt) const;

    // Writes the list with the crystal added, replaced or removed; the list
    // held here changes only when the write succeeded. Returns the reason,
    // in the language of the interface, when it did not.
    std::optional<QString> add(const CrystalParameters& crystal);
    std::optional<QString> replace(std::size_t index, const CrystalParameters& crystal);
    std::optional<QString> remove(std::size_t index);

  private:
    std::optional<QString> write(std::vector<CrystalParameters> crystals);

    QString Path;
    bool Loaded = false;
    // Set when a bad file could not be moved aside: writing would replace it.
    std::optional<QString> WriteBlocked;
    std::vector<CrystalParameters> Crystals;
};

}  // namespace orvessa::ui
