#include "Endurance.h"

#include "Footprint.h"
#include "Ledger.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

namespace omvi::endurance
{
namespace
{

/// At the start of the measured takes and after each eighth of them.
constexpr int kReadings = 9;
/// Those that the kept product makes before its first reading, besides one with each fault: a product that has made
/// only a few takes is still filling its caches.
constexpr int kWarmUpTakes = 8;

struct Reading
{
    /// The takes made so far.
    int takes = 0;
    Footprint footprint;
};

/// They lie in the process that may be measured, so they take no heap.
using Readings = std::array<Reading, kReadings>;

/// All of the road's faults, or the one that the plan names, or none.
std::vector<Fault> FaultsInPlay(std::vector<Fault> faults, const std::optional<std::string>& name)
{
    if (!name)
        return faults;
    if (*name == Fault{}.name)
        return {};
    const auto named = std::ranges::find(faults, *name, &Fault::name);
    if (named == faults.end())
    {
        std::string names = '"' + Fault{}.name + '"';
        for (const Fault& fault : faults)
            names += ", \"" + fault.name + '"';
        throw std::invalid_argument{"This road has no fault \"" + *name + "\". It has " + names + '.'};
    }
    return {*named};
}

class Run
{
public:
    Run(Road& road, const Plan& plan)
        : m_road{road}, m_faults{FaultsInPlay(road.Faults(), plan.fault)}, m_drawsFaults{!plan.fault}, m_dice{plan.seed}
    {
    }

    void TakeAsPlanned(int count)
    {
        for (int i = 0; i < count; ++i)
            Take(Planned());
    }

    void TakeWithEachFault()
    {
        for (const Fault& fault : m_faults)
            Take(fault);
    }

    /// After a good take, since what the product remembers of its last take depends on how that went.
    Reading Measure(DWORD processId)
    {
        Take(m_noFault);
        return {m_card, FootprintOf(processId)};
    }

    int Takes() const { return m_card; }
    void Report() const { m_ledger.Report(); }

private:
    const Fault& Planned()
    {
        if (!m_drawsFaults)
            return m_faults.empty() ? m_noFault : m_faults.front();
        const size_t drawn = m_dice() % (2 * m_faults.size());
        return drawn < m_faults.size() ? m_faults[drawn] : m_noFault;
    }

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
        const bool deliveredLater = m_road.CanTryAgain() && Try(m_noFault);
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
    const std::vector<Fault> m_faults;
    const bool m_drawsFaults;
    const Fault m_noFault{};
    Ledger m_ledger{m_faults};
    std::mt19937 m_dice;
    int m_card = 0;
};

/// The growth a take: the middle of the eight growths a take from each reading to the next (the mean of the two in the
/// middle). A leak grows alike in every eighth of the run, so the middle shows it at its own rate however long the run.
/// A cache that fills once, or in up to three steps, leaves the middle flat, however high its steps (`Figure::play`
/// still holds them, between the first and the last reading); a line through the readings would have spread each step
/// over the run, so that a step of a few hundred bytes failed a run of a few hundred takes and passed a longer one. One
/// reading apart from the others makes a rise and a fall, which leave the middle where it was.
double GrowthPerTake(const Readings& readings, int64_t Footprint::*value)
{
    std::array<double, kReadings - 1> rates{};
    for (size_t i = 1; i < readings.size(); ++i)
        rates[i - 1] = static_cast<double>(readings[i].footprint.*value - readings[i - 1].footprint.*value) /
                       (readings[i].takes - readings[i - 1].takes);
    std::ranges::sort(rates);
    constexpr size_t kMiddle = (kReadings - 1) / 2;
    return (rates[kMiddle - 1] + rates[kMiddle]) / 2;
}

void ReportReadings(const Readings& readings)
{
    std::printf("%-44s", "readings after take");
    for (const Reading& reading : readings)
        std::printf("%12d", reading.takes);
    std::puts("");
    for (const Figure& figure : kFigures)
    {
        std::printf("%-44s", figure.name);
        for (const Reading& reading : readings)
            std::printf("%12" PRId64, reading.footprint.*figure.value);
        std::puts("");
    }
}

void ReportGrowth(const Readings& readings)
{
    const Footprint& before = readings.front().footprint;
    const Footprint& after = readings.back().footprint;
    const int measured = readings.back().takes - readings.front().takes;
    std::printf("%-44s%12s%12s%12s%12s%12s\n", "growth", "in all", "from", "at most", "a take", "below");
    for (const auto& [name, value, play, growthPerTake] : kFigures)
    {
        const int64_t growth = after.*value - before.*value;
        const double slope = GrowthPerTake(readings, value);
        const double bound = std::max(growthPerTake, 1.0 / measured);
        std::printf("%-44s%12" PRId64 "%12" PRId64 "%12" PRId64 "%12.4f%12.4f\n", name, growth, before.*value, play,
                    slope, bound);
        EXPECT_LE(growth, play) << name;
        EXPECT_LT(slope, bound) << name << " a take, as judged over " << measured << " takes";
    }
}

} // namespace

void Endure(Road& road)
{
    const Plan& plan = GetPlan();
    std::printf("%d takes, seed %u", plan.takes, plan.seed);
    if (plan.fault)
        std::printf(", each with \"%s\"", plan.fault->c_str());
    std::puts("");
    const auto start = std::chrono::steady_clock::now();
    const int restarted = plan.takes / 4;
    const int measured = plan.takes - restarted;
    const int steps = kReadings - 1;

    Run run{road, plan};
    run.TakeAsPlanned(restarted);
    const DWORD product = road.KeepProductRunning();
    // The gauge's first use leaves the system heap about a kilobyte larger over the next takes: before the warm-up, so
    // that it is not taken for growth.
    FootprintOf(product);
    run.TakeWithEachFault();
    run.TakeAsPlanned(kWarmUpTakes);
    Readings readings;
    for (int reading = 0; reading < kReadings; ++reading)
    {
        if (reading > 0)
            run.TakeAsPlanned(measured * reading / steps - measured * (reading - 1) / steps);
        readings[reading] = run.Measure(product);
    }

    run.Report();
    ReportReadings(readings);
    ReportGrowth(readings);
    std::printf("%d takes with the warm-up, in %.0f s\n", run.Takes(),
                std::chrono::duration<double>{std::chrono::steady_clock::now() - start}.count());
}

} // namespace omvi::endurance
