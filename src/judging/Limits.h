#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace judging {

// Kinds of signal, as the records tell them apart (see SignalKinds).
enum class SignalKind { Terrestrial, Satellite, CatvQam, Other };
inline constexpr std::array<SignalKind, 4> kSignalKinds = {SignalKind::Terrestrial, SignalKind::Satellite,
                                                           SignalKind::CatvQam, SignalKind::Other};

// The values a limit applies to.
enum class Quantity { Level, Cn, Mer, Ber };
inline constexpr std::array<Quantity, 4> kQuantities = {Quantity::Level, Quantity::Cn, Quantity::Mer, Quantity::Ber};

// "地上デジタル", "衛星デジタル", "CATV-QAM", "その他": the names the limits
// file, the dialog and the reports use.
const char* SignalKindName(SignalKind kind);
std::optional<SignalKind> SignalKindNamed(std::string_view name);
// "レベル", "C/N", "MER", "BER".
const char* QuantityName(Quantity quantity);
std::optional<Quantity> QuantityNamed(std::string_view name);
// "dBμV", "dB", "dB", "".
const char* QuantityUnit(Quantity quantity);

// The accepted range of one value, both ends included; an end left open is
// no limit. A range with neither end judges nothing.
struct Range {
    std::optional<double> lower;
    std::optional<double> upper;

    bool Judges() const { return lower || upper; }
    bool operator==(const Range&) const = default;
};

// What a technician works to: for each kind of signal, the range of each value.
struct Profile {
    std::string name;
    std::string source; // where the figures come from, as the dialog and the report cite it
    std::array<std::array<Range, 4>, 4> ranges{}; // [kind][quantity]

    const Range& RangeOf(SignalKind kind, Quantity quantity) const
    {
        return ranges[static_cast<int>(kind)][static_cast<int>(quantity)];
    }
    Range& RangeOf(SignalKind kind, Quantity quantity)
    {
        return ranges[static_cast<int>(kind)][static_cast<int>(quantity)];
    }
    bool operator==(const Profile&) const = default;
};

using Profiles = std::vector<Profile>;

// The name of the profile used where none is chosen.
inline constexpr const char* kDefaultProfileName = "推奨値";

// The two profiles that come with the program, "推奨値" first, then "視聴限界".
//
// Sources: the receiving-system figures that JEITA publishes for terrestrial
// and satellite digital broadcasting (2K): the desirable values (推奨値) and
// the least that still gives a picture (視聴限界); satellite 4K/8K asks 1 dB
// more C/N, which a user sets in a copy. The bit error rate of CATV QAM is
// that of the ministerial notice on cable television (告示第315号).
const Profiles& BuiltInProfiles();

// The profile of that name (exact), or none.
const Profile* FindProfile(const Profiles& profiles, std::string_view name);

// The profile used where none is named: "推奨値" when there is one, else the
// first; none in an empty list.
const Profile* DefaultProfile(const Profiles& profiles);

} // namespace judging
