/*
 * Names the signal kinds and quantities through tables indexed by enum value, maps names back by
 * exact lookup, and holds the two built-in profiles. The tables must list entries in the enums'
 * order, because the name and unit functions index them by cast. BuiltInProfiles builds its list
 * once, on first call, and every later call returns the same object. So the pointers that
 * FindProfile and DefaultProfile return into it stay valid.
 */
#include "judging/Limits.h"

namespace judging {

namespace {

constexpr const char* kKindNames[] = {"地上デジタル", "衛星デジタル", "CATV-QAM", "その他"};
constexpr const char* kQuantityNames[] = {"レベル", "C/N", "MER", "BER"};
constexpr const char* kQuantityUnits[] = {"dBμV", "dB", "dB", ""};

template <typename T, std::size_t N>
std::optional<T> Named(std::string_view name, const char* const (&names)[N], const std::array<T, N>& values)
{
    // Linear search with an exact match; a name differing in case or spacing is not found.
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i])
            return values[i];
    return std::nullopt;
}

// The figures both built-in profiles share for satellite digital and CATV QAM
// differ only in C/N and MER; terrestrial differs in level and MER.
Profile MakeProfile(const char* name, const char* source, Range terrestrialLevel, double terrestrialMer,
                    double satelliteCnMer)
{
    // Every range starts open, so a pair left unset here judges nothing: any その他 value,
    // terrestrial C/N, and everything but BER for CATV QAM.
    Profile p{name, source, {}};
    p.RangeOf(SignalKind::Terrestrial, Quantity::Level) = terrestrialLevel;
    p.RangeOf(SignalKind::Terrestrial, Quantity::Mer) = {terrestrialMer, {}};
    p.RangeOf(SignalKind::Terrestrial, Quantity::Ber) = {{}, 2.0E-4};
    p.RangeOf(SignalKind::Satellite, Quantity::Level) = {48.0, 81.0};
    p.RangeOf(SignalKind::Satellite, Quantity::Cn) = {satelliteCnMer, {}};
    p.RangeOf(SignalKind::Satellite, Quantity::Mer) = {satelliteCnMer, {}};
    p.RangeOf(SignalKind::Satellite, Quantity::Ber) = {{}, 2.0E-4};
    p.RangeOf(SignalKind::CatvQam, Quantity::Ber) = {{}, 1.0E-4};
    return p;
}

} // namespace

const char* SignalKindName(SignalKind kind)
{
    return kKindNames[static_cast<int>(kind)];
}

std::optional<SignalKind> SignalKindNamed(std::string_view name)
{
    return Named(name, kKindNames, kSignalKinds);
}

const char* QuantityName(Quantity quantity)
{
    return kQuantityNames[static_cast<int>(quantity)];
}

std::optional<Quantity> QuantityNamed(std::string_view name)
{
    return Named(name, kQuantityNames, kQuantities);
}

const char* QuantityUnit(Quantity quantity)
{
    return kQuantityUnits[static_cast<int>(quantity)];
}

const Profiles& BuiltInProfiles()
{
    static const Profiles profiles = {
        MakeProfile("推奨値",
                    "地上・衛星デジタル: JEITA が公表する受信システムの望ましい値 (2K。4K/8K 衛星は 1 dB 上乗せしたコピーで)。"
                    "CATV QAM の BER: 有線一般放送の品質に関する告示 (告示第315号)",
                    {47.0, 81.0}, 24.0, 17.0),
        MakeProfile("視聴限界",
                    "地上・衛星デジタル: JEITA が公表する受信システムの視聴限界の値 (2K。4K/8K 衛星は 1 dB 上乗せしたコピーで)。"
                    "CATV QAM の BER: 有線一般放送の品質に関する告示 (告示第315号)",
                    {34.0, 89.0}, 22.0, 11.0),
    };
    return profiles;
}

const Profile* FindProfile(const Profiles& profiles, std::string_view name)
{
    for (const Profile& profile : profiles)
        if (profile.name == name)
            return &profile;
    return nullptr;
}

const Profile* DefaultProfile(const Profiles& profiles)
{
    // A list holding a profile named 推奨値 gets that one wherever it stands; otherwise the first
    // profile is used.
    if (const Profile* p = FindProfile(profiles, kDefaultProfileName))
        return p;
    // An empty list gives null, so callers must check before use.
    return profiles.empty() ? nullptr : &profiles.front();
}

} // namespace judging
