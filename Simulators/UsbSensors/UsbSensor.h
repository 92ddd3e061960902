#pragma once

#include "Platform/Bytes.h"
#include "Simulators/UsbSensors/BusPort.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <ostream>
#include <thread>

namespace omvi::usbsim
{

/// A 12-byte command as the sensor received it.
struct Request
{
    uint32_t request = 0;
    uint32_t value = 0;
    uint32_t length = 0;

    bool operator==(const Request&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const Request& request);

/// A control call other than the status wait.
struct ControlCall
{
    usbbus::Pipe pipe;
    uint32_t code;
    Bytes input;

    bool operator==(const ControlCall&) const = default;
};

struct Status
{
    uint8_t mode = 0;
    uint8_t state = 0;
    uint8_t error = 0;
    uint32_t serial = 0;

    Bytes Encode() const;
};

enum class Fault
{
    RefuseRequest, ///< writing the request fails, and the sensor does not act on it
    FailAnswer,    ///< reading the answer fails at once
    ShortAnswer,   ///< the answer lacks its last byte
    NoAnswer,      ///< the read waits until the driver gives up or the sensor is unplugged
};

/// A sensor behind the bus driver: its pipes, its log and its faults. A derived class adds the behaviour of one
/// generation, and must call `Unplug` in its destructor. Any thread may steer it, and drivers in any process of the
/// workstation see it.
class UsbSensor
{
public:
    virtual ~UsbSensor() = default;

    /// The device is listed, and its arrival is on its way to the listeners, when this returns.
    void Plug();
    void Unplug();

    /// In lower case. It is the same at every plugging.
    std::string DevicePath() const { return m_port.DevicePath(); }

    /// The requests since the last call, refused ones included.
    std::vector<Request> TakeRequests();
    std::vector<ControlCall> TakeControlCalls();

    /// Spoils the next `times` requests of a kind, after letting `skip` of them pass.
    void Inject(uint32_t request, uint32_t value, Fault fault, int times = 1, int skip = 0);

    /// Spoils the next block that the sensor has for the driver, such as a frame.
    void InjectIntoNextAnswer(Fault fault);

    /// Sends a record to every status wait that is pending, or else keeps it for the next one.
    void Report(const Status& status);

    /// Leaves a record in the kernel driver, so that the next status wait gets it without going pending.
    void BufferStatus(const Status& status);

    // These throw when it has not happened after 20 s.
    void WaitForPendingRead();
    /// Until all records are delivered and the driver waits for the next, so it has dealt with them.
    void WaitForPendingStatusWait();

protected:
    using Action = std::function<void()>;

    UsbSensor(usbbus::Product product, uint32_t port) : m_port{{product, port}} {}

    /// The sensor is locked while any of its overrides or actions runs. A public function of a derived class locks it
    /// with this.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock{m_mutex}; }

    /// Plugged in: whatever is not in flash memory starts afresh.
    virtual void PowerUp() = 0;
    virtual void OnRequest(const Request& request) = 0;

    // The following need the lock.

    /// Queues a block on the bulk-in pipe. A read gets at most the rest of one block.
    void Answer(Bytes block, Action whenRead = {});
    void DropAnswers();

    /// Like `Report`, but a record that nobody waits for is lost.
    void ReportIfAwaited(const Status& status);

    /// The next `size` bytes written, in whatever pieces, are data and not requests.
    void Expect(size_t size, std::function<void(Bytes)> whenReceived);

    /// Runs on the sensor's thread, unless the sensor is unplugged or restarts first.
    void After(std::chrono::milliseconds delay, Action action);

    /// Ends all connections once the current write is over. With `reenumerate` the device also leaves the bus for a
    /// moment, which listeners see as a removal and an arrival.
    void Restart(bool reenumerate);

    /// Waits, without the lock, for the driver to bring a condition about.
    void WaitUntil(const char* what, const std::function<bool()>& condition);

private:
    using Clock = std::chrono::steady_clock;

    struct Block
    {
        Bytes bytes;
        size_t position = 0;
        bool fails = false;
        Action whenRead;
    };

    struct Injection
    {
        uint32_t request;
        uint32_t value;
        Fault fault;
        int times;
        int skip;
    };

    void Serve();
    DWORD RunDueActions();
    void Accept(const usbbus::Transfer& transfer, ByteView input);
    bool Receive(ByteView bytes);
    std::optional<Fault> TakeFault(const Request& request);
    void DeliverAnswers();
    void DeliverStatuses();
    void ForgetTransfers();

    BusPort m_port;
    std::thread m_thread;
    mutable std::recursive_mutex m_mutex;
    std::condition_variable_any m_changed;
    bool m_plugged = false;

    std::deque<usbbus::Transfer> m_reads;
    std::vector<uint32_t> m_statusWaits;
    std::deque<Block> m_answers;
    std::deque<Status> m_statuses;
    std::multimap<Clock::time_point, Action> m_actions;

    Bytes m_data;
    size_t m_expectedSize = 0;
    std::function<void(Bytes)> m_whenReceived;

    std::vector<Request> m_requests;
    std::vector<ControlCall> m_controlCalls;
    std::vector<Injection> m_injections;
    std::optional<Fault> m_answerFault;
};

} // namespace omvi::usbsim
