// The user's own crystals: their JSON form, checks, file handling and the
// values at 300 K that the crystal list shows.
//
// The file holds {"format": 1, "crystals": [ ... ]}, each crystal an object of
// the same keys as a row of the built-in crystal data:
//
//   { "name": "...", "Eg0_eV": ..., "alpha_eV_per_K": ..., "beta_K": ...,
//     "electron_dos_mass": ..., "hole_dos_mass": ...,
//     "donor_degeneracy": ..., "acceptor_degeneracy": ..., "source": "..." }
//
// "source" may be left out. Keys this version does not know are ignored.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "application/english_texts.h"
#include "simulation/crystal_parameters.h"

namespace orvessa {

inline constexpr int kUserCrystalsFormat = 1;

// The temperature range over which a crystal's band gap must stay positive.
inline constexpr double kCrystalCheckMinK = 10;
inline constexpr double kCrystalCheckMaxK = 1000;

// Keys of a crystal object, also the field keys of validation messages.
inline constexpr const char* kKeyName = "name";
inline constexpr const char* kKeyEg0 = "Eg0_eV";
inline constexpr const char* kKeyAlpha = "alpha_eV_per_K";
inline constexpr const char* kKeyBeta = "beta_K";
inline constexpr const char* kKeyElectronMass = "electron_dos_mass";
inline constexpr const char* kKeyHoleMass = "hole_dos_mass";
inline constexpr const char* kKeyDonorDegeneracy = "donor_degeneracy";
inline constexpr const char* kKeyAcceptorDegeneracy = "acceptor_degeneracy";
inline constexpr const char* kKeySource = "source";

// Validation messages (Japanese; English forms in UserCrystalEnglishTexts).
inline constexpr const char* kNameRequiredMessage = "名前を入力して下さい。";
inline constexpr const char* kNameTakenMessage = "同じ名前の結晶がすでにあります。";
inline constexpr const char* kNameControlMessage = "名前に制御文字は使えません。";
inline constexpr const char* kNotFiniteMessage = "有限の数値を入力して下さい。";
inline constexpr const char* kMassNotPositiveMessage = "有効質量は 0 より大きくして下さい。";
inline constexpr const char* kDegeneracyNotPositiveMessage = "縮退因子は 0 より大きくして下さい。";
inline constexpr const char* kBetaPoleMessage =
    "β は -10 K より大きくして下さい（Eg(T) が 10～1000 K の間で発散します）。";
inline constexpr const char* kGapNotPositiveMessage =
    "Eg(T) が 10～1000 K の範囲で 0 以下になります。";

// One message about one field of a crystal.
struct FieldMessage {
    std::string Key;       // one of the kKey... keys
    std::string Japanese;  // one of the messages above
    friend bool operator==(const FieldMessage&, const FieldMessage&) = default;
};

// Every validation message with its English form.
std::span<const EnglishText> UserCrystalEnglishTexts();

// Eg0 - alpha T^2 / (T + beta) in eV.
double CrystalGapEv(const CrystalParameters& crystal, double temperatureK);

// The lowest band gap over kCrystalCheckMinK..kCrystalCheckMaxK, evaluated at
// both ends and, where it lies inside, at the turning point T = -2 beta.
// Meaningful for beta > -10 K only (otherwise T + beta reaches 0).
double LowestCrystalGapEv(const CrystalParameters& crystal);

// Checks one crystal: a name (not blank, no control characters, unique against
// takenNames, ASCII letters compared without case), finite numbers, masses and
// degeneracies > 0, beta > -10 K, and Eg(T) > 0 over 10..1000 K. takenNames
// holds the built-in names and the other user crystals' names, not the
// crystal's own. Empty when the crystal is fine; at most one message a field.
std::vector<FieldMessage> ValidateCrystal(const CrystalParameters& crystal,
                                          std::span<const std::string> takenNames);

// Name comparison used for uniqueness: ASCII letters without case, every
// other byte as it is.
bool SameCrystalName(std::string_view a, std::string_view b);

// What reading the user's crystal file found.
enum class UserCrystalsStatus {
    Ok,          // Crystals holds the list (empty for a missing file)
    Corrupt,     // not JSON, the wrong shape or a bad row: set it aside
    Newer,       // a format this version does not know: set it aside
    Unreadable,  // exists but cannot be read (not a regular file, no permission)
};

struct UserCrystalsRead {
    UserCrystalsStatus Status = UserCrystalsStatus::Ok;
    std::vector<CrystalParameters> Crystals;
    std::optional<int> Row;  // 0-based row of a bad row
    std::string Key;         // the key at fault, if one is
    std::string Japanese;    // what is wrong, for the user
    std::string English;
};

// Parses the bytes of a user crystal file. Each row is also checked with
// ValidateCrystal against builtInNames and the rows before it; the first bad
// row makes the whole file Corrupt, naming the row and the key.
UserCrystalsRead ParseUserCrystals(std::string_view bytes,
                                   std::span<const std::string> builtInNames);

// Reads and parses the file at path. A missing file is Ok and empty.
UserCrystalsRead ReadUserCrystalsFile(const std::string& path,
                                      std::span<const std::string> builtInNames);

// The file's bytes: UTF-8 JSON, two-space indent, a final line break.
std::string SerialiseUserCrystals(std::span<const CrystalParameters> crystals);

// Writes the crystals atomically (a failure leaves the old file as it was).
// Refuses, writing nothing, a crystal with a number that is not finite (JSON
// cannot hold it). Returns the reason on failure.
std::optional<std::string> WriteUserCrystals(const std::string& path,
                                             std::span<const CrystalParameters> crystals);

// Moves the file at path aside to "PATH.TAG-N" in the same directory, N the
// first number from 1 up whose name is free; an existing file is never
// replaced. Returns the new path, or nothing and the reason.
struct SetAsideResult {
    std::optional<std::string> NewPath;
    std::string Error;
};
SetAsideResult SetFileAside(const std::string& path, std::string_view tag);

// The values at 300 K shown beside each crystal, with the exact SI constants.
struct CrystalAt300K {
    double GapEv;
    double ConductionDosCm3;  // N_C = 2 (2 pi m_c m0 k T / h^2)^{3/2}
    double ValenceDosCm3;     // N_V likewise with m_v
    double IntrinsicCm3;      // ni = sqrt(N_C N_V) exp(-Eg / 2kT)
};
CrystalAt300K DerivedAt300K(const CrystalParameters& crystal);

}  // namespace orvessa
