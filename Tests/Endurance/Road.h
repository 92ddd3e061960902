#pragma once

#include "Simulators/Phantom/Frame.h"

#include <functional>
#include <string>
#include <vector>

#include <windows.h>

namespace omvi::endurance
{

using Step = std::function<void()>;

/// Something that goes wrong in a take.
struct Fault
{
    std::string name = "no fault";
    Step beforeTake{};
    /// What happens in place of the plain exposure, once the user is asked for it.
    Step whenReady{};
    /// The sensor's data never reaches the workstation, and the sensor keeps no copy. No software can have that image.
    bool destroysExposure = false;
};

/// What came of asking for an image once.
struct Attempt
{
    /// As the host or the application was told.
    bool succeeded = false;
    /// The message boxes, questions aside.
    std::vector<std::string> messages;
    std::vector<phantom::Frame> images;
};

/// One way from an exposure to the program that wants the image, with all that can go wrong on it.
class Road
{
public:
    virtual ~Road() = default;

    virtual std::vector<Fault> Faults() = 0;

    /// Puts the next patient, who is the test card of that number, in front of the sensor.
    virtual void Seat(int card) = 0;

    /// Asks for an image as a user does, who exposes when asked to and agrees to every question.
    virtual Attempt Try(const Fault& fault) = 0;

    /// Takes away whatever the last fault has left.
    virtual void Repair() = 0;

    /// Whether asking again costs this patient no second exposure: there was none, or the device still holds the image.
    virtual bool CanTryAgain() = 0;

    /// Whether a file that the product has written holds this patient's exposure, pixel for pixel.
    virtual bool IsOnDisk() = 0;

    /// So far the product was started, or loaded, for each take. From now on it stays, in the process that is returned.
    virtual DWORD KeepProductRunning() = 0;
};

/// Whether a file in `folder` that matches the pattern has these bytes in it.
bool AnyFileHolds(const std::string& folder, const std::string& pattern, std::string_view bytes);

/// Keeps a folder from being written for as long as it lives, by putting a file in its place.
class BlockedFolder
{
public:
    explicit BlockedFolder(const std::string& folder);
    BlockedFolder(const BlockedFolder&) = delete;
    ~BlockedFolder();

private:
    std::string m_path;
};

} // namespace omvi::endurance
