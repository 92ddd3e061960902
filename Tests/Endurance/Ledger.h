#pragma once

#include "Road.h"

#include <array>

namespace omvi::endurance
{

/// Where a patient's exposure is, after the take and the one further attempt that needs no second exposure.
enum class Fate
{
    Delivered,
    DeliveredLater,
    /// Not delivered, but in a file.
    OnDisk,
    /// See `Fault::destroysExposure`.
    NeverRead,
    Lost,
};

/// Keeps count of a run. It does not grow, since it may lie in the process that is measured.
class Ledger
{
public:
    explicit Ledger(const std::vector<Fault>& faults);

    /// Compares what was reported with what has arrived. Gives whether the image of that card has.
    bool Judge(const Attempt& attempt, int card, const Fault& fault);

    void Enter(Fate fate, int card, const Fault& fault);

    /// Prints all counts, and fails the current test unless those of the offences are 0.
    void Report() const;

private:
    enum Offence
    {
        kLostImage,
        kFailureAsSuccess,
        kWrongImage,
        kSuccessAsFailure,
        kSilentFailure,
        kGroundlessTrouble,
        kOffences,
    };

    struct Row
    {
        std::string fault;
        std::array<int, static_cast<size_t>(Fate::Lost) + 1> fates{};
    };

    void Count(Offence offence, int card, const Fault& fault);
    static const char* NameOf(Offence offence);

    std::vector<Row> m_rows;
    std::array<int, kOffences> m_offences{};
};

} // namespace omvi::endurance
