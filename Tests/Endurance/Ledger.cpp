#include "Ledger.h"

#include "Simulators/Phantom/TestCard.h"

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

namespace omvi::endurance
{
namespace
{

/// A finished image is the negative of its scene.
bool Shows(const phantom::Frame& image, int card)
{
    return phantom::Correlation(image, phantom::TestCard(image.width, image.height, card)) < -0.9;
}

} // namespace

Ledger::Ledger(const std::vector<Fault>& faults) : m_rows{{Fault{}.name}}
{
    for (const Fault& fault : faults)
        m_rows.push_back({fault.name});
}

bool Ledger::Judge(const Attempt& attempt, int card, const Fault& fault)
{
    const bool arrived = std::ranges::any_of(attempt.images, [&](const auto& image) { return Shows(image, card); });
    const bool faultless = !fault.beforeTake && !fault.whenReady;
    const std::pair<Offence, bool> checks[] = {
        {kFailureAsSuccess, attempt.succeeded && !arrived},
        {kWrongImage, attempt.images.size() > (arrived ? 1u : 0u)},
        {kSuccessAsFailure, !attempt.succeeded && arrived},
        {kSilentFailure, !attempt.succeeded && attempt.messages.empty()},
        {kGroundlessTrouble, faultless && (!attempt.succeeded || !attempt.messages.empty())},
    };
    for (const auto& [offence, committed] : checks)
        if (committed)
        {
            Count(offence, card, fault);
            for (const std::string& message : attempt.messages)
                std::puts(message.c_str());
        }
    return arrived;
}

void Ledger::Enter(Fate fate, int card, const Fault& fault)
{
    ++std::ranges::find(m_rows, fault.name, &Row::fault)->fates[static_cast<size_t>(fate)];
    if (fate == Fate::Lost)
        Count(kLostImage, card, fault);
}

void Ledger::Report() const
{
    std::printf("%-44s%12s%12s%12s%12s%12s\n", "", "delivered", "at 2nd try", "on disk", "never read", "lost");
    for (const Row& row : m_rows)
    {
        std::printf("%-44s", row.fault.c_str());
        for (const int count : row.fates)
            std::printf("%12d", count);
        std::puts("");
    }
    for (int offence = 0; offence < kOffences; ++offence)
        std::printf("%-44s%12d\n", NameOf(static_cast<Offence>(offence)), m_offences[offence]);
    EXPECT_EQ(m_offences, decltype(m_offences){});
}

void Ledger::Count(Offence offence, int card, const Fault& fault)
{
    ++m_offences[offence];
    std::printf("take %d (%s) is among the %s\n", card, fault.name.c_str(), NameOf(offence));
}

const char* Ledger::NameOf(Offence offence)
{
    static constexpr const char* kNames[kOffences] = {
        "images lost",
        "failures reported as success",
        "stale, foreign or double images",
        "successes reported as failure",
        "failures without a message",
        "failures and messages without a fault",
    };
    return kNames[offence];
}

} // namespace omvi::endurance
