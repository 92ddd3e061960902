#include "Endurance.h"

#include "Footprint.h"
#include "Ledger.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

namespace omvi::endurance
{
namespace
{

class Run
{
public:
    explicit Run(Road& road) : m_road{road} {}

    void TakeAtRandom(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            const size_t drawn = m_dice() % (2 * m_faults.size());
            Take(drawn < m_faults.size() ? m_faults[drawn] : Fault{});
        }
    }

    void TakeWithEachFault()
    {
        for (const Fault& fault : m_faults)
            Take(fault);
    }

    /// After a good take, since what the product remembers of its last take depends on how that went.
    Footprint Measure(DWORD processId)
    {
        Take({});
        return FootprintOf(processId);
    }

    int Takes() const { return m_card; }
    void Report() const { m_ledger.Report(); }

private:
    void Take(const Fault& fault)
    {
        m_road.Seat(++m_card);
        try
        {
            m_ledger.Enter(FateUnder(fault), m_card, fault);
        }
        catch (const std::exception& error)
        {
            throw std::runtime_error{"take " + std::to_string(m_card) + " (" + fault.name + "): " + error.what()};
        }
    }

    Fate FateUnder(const Fault& fault)
    {
        const bool delivered = Try(fault);
        const bool deliveredLater = m_road.CanTryAgain() && Try({});
        if (delivered || deliveredLater)
            return delivered ? Fate::Delivered : Fate::DeliveredLater;
        if (m_road.IsOnDisk())
            return Fate::OnDisk;
        return fault.destroysExposure ? Fate::NeverRead : Fate::Lost;
    }

    bool Try(const Fault& fault)
    {
        if (fault.beforeTake)
            fault.beforeTake();
        const Attempt attempt = m_road.Try(fault);
        m_road.Repair();
        return m_ledger.Judge(attempt, m_card, fault);
    }

    Road& m_road;
    const std::vector<Fault> m_faults = m_road.Faults();
    Ledger m_ledger{m_faults};
    std::mt19937 m_dice{GetPlan().seed};
    int m_card = 0;
};

void ReportGrowth(const Footprint& before, const Footprint& after)
{
    for (const auto& [name, value, play] : kFigures)
    {
        const int64_t growth = after.*value - before.*value;
        std::printf("growth of %-34s%12" PRId64 "   (from %" PRId64 ", at most %" PRId64 ")\n", name, growth,
                    before.*value, play);
        EXPECT_LE(growth, play) << name;
    }
}

} // namespace

void Endure(Road& road)
{
    const Plan& plan = GetPlan();
    std::printf("%d takes, seed %u\n", plan.takes, plan.seed);
    const auto start = std::chrono::steady_clock::now();
    const int restarted = plan.takes / 4;

    Run run{road};
    run.TakeAtRandom(restarted);
    const DWORD product = road.KeepProductRunning();
    run.TakeWithEachFault();
    const Footprint before = run.Measure(product);
    run.TakeAtRandom(plan.takes - restarted);
    const Footprint after = run.Measure(product);

    run.Report();
    ReportGrowth(before, after);
    std::printf("%d takes with the warm-up, in %.0f s\n", run.Takes(),
                std::chrono::duration<double>{std::chrono::steady_clock::now() - start}.count());
}

} // namespace omvi::endurance
