/*
 * Implements the Bluetooth link stack on BlueZ over the system D-Bus, using sd-bus. Public methods
 * run on the game's thread and queue tasks for a lazily started bus thread, which alone owns the
 * sd-bus connection, the device map and search state. That thread exports two org.bluez.Profile1
 * objects, one for hosting and one for joining, and registers them with BlueZ's ProfileManager1.
 * BlueZ then hands each L2CAP channel to NewConnection as a file descriptor, which ends in the
 * shared SocketChannel. State that both threads touch (hosting, joining, joinPath, the pending
 * incoming channel, the offering set) is kept under mutex, and the channel itself under linkMutex.
 */
#include "platform/link/LinkStack.h"
#include "platform/link/SocketChannel.h"

#include <systemd/sd-bus.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <poll.h>
#include <set>
#include <strings.h>
#include <thread>
#include <vector>

namespace Platform {

namespace {

// Size given to the SocketChannel; 672 bytes is the L2CAP default MTU.
constexpr size_t L2CAP_MTU = 672;
// Well-known D-Bus names of BlueZ and the freedesktop interfaces used below.
constexpr const char* BLUEZ = "org.bluez";
constexpr const char* PROFILE_MANAGER = "org.bluez.ProfileManager1";
constexpr const char* ADAPTER = "org.bluez.Adapter1";
constexpr const char* DEVICE = "org.bluez.Device1";
constexpr const char* OBJECT_MANAGER = "org.freedesktop.DBus.ObjectManager";
constexpr const char* PROPERTIES = "org.freedesktop.DBus.Properties";
// Our profile objects: one for hosting (BlueZ listens and hands us each incoming channel), one
// for joining (BlueZ connects and hands us the outgoing channel), and one only ever registered
// for a moment to learn whether BlueZ takes our profile at all.
constexpr const char* HOST_PATH = "/org/vantorel/link/host";
constexpr const char* JOIN_PATH = "/org/vantorel/link/join";
constexpr const char* PROBE_PATH = "/org/vantorel/link/probe";
// The probe runs once when the stack is chosen, before any frame; a BlueZ that does not answer
// within this time counts as absent.
constexpr uint64_t PROBE_TIMEOUT_US = 2'000'000;
// BlueZ's own page timeout and service look-up end a connect well within this.
constexpr uint64_t CONNECT_TIMEOUT_US = 30'000'000;

// Formats the 16 service bytes as lowercase 8-4-4-4-12 hex: 32 digits plus 4 dashes is 36
// characters, and the 37th byte holds the terminator.
std::string UuidText(const std::array<uint8_t, 16>& id) {
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", id[0],
                  id[1], id[2], id[3], id[4], id[5], id[6], id[7], id[8], id[9], id[10], id[11],
                  id[12], id[13], id[14], id[15]);
    return text;
}

// "AA:BB:CC:DD:EE:FF", as BlueZ writes a device address; the bytes in the same order.
bool ParseDeviceAddress(const std::string& text, std::array<uint8_t, 6>& out) {
    // Six two-digit groups plus five colons come to exactly 17 characters.
    if (text.size() != 17)
        return false;
    // Group i has its digits at i*3 and i*3+1 and its colon at i*3+2; for i = 1 that means 3, 4
    // and a colon at 5.
    for (size_t i = 0; i < 6; ++i) {
        unsigned value = 0;
        for (size_t k = 0; k < 2; ++k) {
            const char c = text[i * 3 + k];
            unsigned digit = 0;
            if (c >= '0' && c <= '9')
                digit = static_cast<unsigned>(c - '0');
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<unsigned>(c - 'A' + 10);
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<unsigned>(c - 'a' + 10);
            else
                return false;
            // Two hex digits build one byte, most significant first: "A3" gives 10*16 + 3 = 163.
            value = value * 16 + digit;
        }
        // The last group has no colon after it, so only groups 0 to 4 are checked.
        if (i < 5 && text[i * 3 + 2] != ':')
            return false;
        // On failure out may already hold the leading bytes; callers go by the return value only.
        out[i] = static_cast<uint8_t>(value);
    }
    return true;
}

// A failure of our own, reported the way a refused call is (sd-bus's own macro for this is a C
// compound literal).
sd_bus_error Failure(const char* message) {
    // The error only points at message and is not marked as owning it, so callers pass string
    // literals that outlive its use.
    sd_bus_error error{};
    error.name = SD_BUS_ERROR_FAILED;
    error.message = message;
    return error;
}

// Flushes any queued outgoing messages, then closes the connection and drops the reference.
struct BusUnref {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
using BusPtr = std::unique_ptr<sd_bus, BusUnref>;

struct MessageUnref {
    void operator()(sd_bus_message* m) const { sd_bus_message_unref(m); }
};
using MessagePtr = std::unique_ptr<sd_bus_message, MessageUnref>;

// Frees whatever the sd-bus call filled into error when the guard leaves scope.
struct ErrorGuard {
    sd_bus_error error = {};
    ~ErrorGuard() { sd_bus_error_free(&error); }
    // Prefers the bus's own error text; sd-bus return codes are negative errno values, so the
    // fallback negates code for strerror.
    [[nodiscard]] std::string Text(int code) const {
        if (error.message != nullptr)
            return error.message;
        return std::strerror(-code);
    }
};

// What BlueZ tells of a device: only what the search needs.
struct DeviceRecord {
    // hasAddress is true only when the last Address property received parsed.
    std::array<uint8_t, 6> address{};
    bool hasAddress = false;
    std::string name;
    std::string alias;
    std::vector<std::string> uuids;
};

// Reads a string array inside a variant; the message stays at the next entry.
int ReadStringArray(sd_bus_message* m, std::vector<std::string>& out) {
    // Enters the variant, then its array, and reads strings until sd_bus_message_read returns 0 at
    // the array's end.
    out.clear();
    int r = sd_bus_message_enter_container(m, 'v', "as");
    if (r < 0)
        return r;
    r = sd_bus_message_enter_container(m, 'a', "s");
    if (r < 0)
        return r;
    const char* item = nullptr;
    while ((r = sd_bus_message_read(m, "s", &item)) > 0)
        out.emplace_back(item);
    if (r < 0)
        return r;
    r = sd_bus_message_exit_container(m);
    if (r < 0)
        return r;
    // The second exit leaves the variant, so the message is positioned at the entry after it.
    return sd_bus_message_exit_container(m);
}

int ReadStringVariant(sd_bus_message* m, std::string& out) {
    const char* text = nullptr;
    // Reads a variant whose contents must be a single string; callers peek the type first, so
    // other types never reach here.
    const int r = sd_bus_message_read(m, "v", "s", &text);
    if (r >= 0)
        out = text;
    return r;
}

// Reads a{sv} of Device1 properties into the record; unknown and mistyped entries are skipped.
int ReadDeviceProperties(sd_bus_message* m, DeviceRecord& device) {
    // Only keys present in the message are written, so a record passed in with earlier values
    // keeps them; PropertiesChanged relies on this to merge changes into a known device.
    int r = sd_bus_message_enter_container(m, 'a', "{sv}");
    if (r < 0)
        return r;
    // The loop ends when enter_container returns 0 at the array's end, or a negative error that is
    // returned below.
    while ((r = sd_bus_message_enter_container(m, 'e', "sv")) > 0) {
        const char* key = nullptr;
        r = sd_bus_message_read(m, "s", &key);
        if (r < 0)
            return r;
        const char* type = nullptr;
        (void)sd_bus_message_peek_type(m, nullptr, &type);
        // peek_type on a variant reports the signature of its contents, which decides whether the
        // key can be read as a string or a string array.
        const bool isString = type != nullptr && std::strcmp(type, "s") == 0;
        const bool isStrings = type != nullptr && std::strcmp(type, "as") == 0;
        std::string text;
        if (std::strcmp(key, "Address") == 0 && isString) {
            r = ReadStringVariant(m, text);
            // An address that fails to parse clears hasAddress, even if an earlier one was valid.
            device.hasAddress = r >= 0 && ParseDeviceAddress(text, device.address);
        } else if (std::strcmp(key, "Name") == 0 && isString) {
            r = ReadStringVariant(m, device.name);
        } else if (std::strcmp(key, "Alias") == 0 && isString) {
            r = ReadStringVariant(m, device.alias);
        } else if (std::strcmp(key, "UUIDs") == 0 && isStrings) {
            r = ReadStringArray(m, device.uuids);
        } else {
            // Any other key, or a known key with an unexpected type, is skipped whole so the next
            // entry stays readable.
            r = sd_bus_message_skip(m, "v");
        }
        if (r < 0)
            return r;
        // Leaves the dictionary entry before entering the next one.
        r = sd_bus_message_exit_container(m);
        if (r < 0)
            return r;
    }
    if (r < 0)
        return r;
    return sd_bus_message_exit_container(m);
}

// Reads a{sa{sv}} (an object's interfaces) and returns which of Adapter1 and Device1 it has.
int ReadInterfaces(sd_bus_message* m, bool& isAdapter, std::optional<DeviceRecord>& device) {
    // isAdapter is only ever set here, never cleared, so the caller starts it at false; device is
    // replaced whenever Device1 appears.
    int r = sd_bus_message_enter_container(m, 'a', "{sa{sv}}");
    if (r < 0)
        return r;
    while ((r = sd_bus_message_enter_container(m, 'e', "sa{sv}")) > 0) {
        const char* name = nullptr;
        r = sd_bus_message_read(m, "s", &name);
        if (r < 0)
            return r;
        // Device1 properties are read into a fresh record; every other interface's properties are
        // skipped.
        if (std::strcmp(name, DEVICE) == 0) {
            device.emplace();
            r = ReadDeviceProperties(m, *device);
        } else {
            isAdapter = isAdapter || std::strcmp(name, ADAPTER) == 0;
            r = sd_bus_message_skip(m, "a{sv}");
        }
        if (r < 0)
            return r;
        r = sd_bus_message_exit_container(m);
        if (r < 0)
            return r;
    }
    if (r < 0)
        return r;
    return sd_bus_message_exit_container(m);
}

// Reads GetManagedObjects' a{oa{sa{sv}}}: the first adapter's path, and every device by its
// path. False when the reply cannot be read.
bool ReadManagedObjects(sd_bus_message* reply, std::string& adapterPath,
                        std::map<std::string, DeviceRecord>& devices) {
    // devices is merged into, not cleared: known paths are overwritten and the rest stay.
    adapterPath.clear();
    if (sd_bus_message_enter_container(reply, 'a', "{oa{sa{sv}}}") < 0)
        return false;
    int r = 0;
    // Each entry is an object path with its interfaces; a return of 0 marks the end of the array.
    while ((r = sd_bus_message_enter_container(reply, 'e', "oa{sa{sv}}")) > 0) {
        const char* path = nullptr;
        bool isAdapter = false;
        std::optional<DeviceRecord> device;
        if (sd_bus_message_read(reply, "o", &path) < 0 ||
            ReadInterfaces(reply, isAdapter, device) < 0 ||
            sd_bus_message_exit_container(reply) < 0)
            return false;
        // When several adapters exist, the first one in the reply's order is used.
        if (isAdapter && adapterPath.empty())
            adapterPath = path;
        // Objects without Device1 are not stored.
        if (device)
            devices[path] = *device;
    }
    // 0 means the array ended normally; a negative value means reading an entry header failed.
    return r >= 0;
}

// The options of our profile's registration, appended as a{sv}.
int AppendProfileOptions(sd_bus_message* m, const std::string& name, const char* role,
                         uint16_t psm) {
    // The count 6 is the number of dictionary entries that follow, each given as key, variant
    // signature and value; booleans are passed as int 0.
    return sd_bus_message_append(m, "a{sv}", 6, "Name", "s", name.c_str(), "Role", "s", role, "PSM",
                                 "q", psm, "RequireAuthentication", "b", 0, "RequireAuthorization",
                                 "b", 0, "AutoConnect", "b", 0);
}

// Stays on one bus thread for its whole life. The mutexes make it neither copyable nor movable, so
// the addresses of hostSide, joinSide and this, given to sd-bus as user data, stay valid.
class BluezLink final : public LinkStack {
public:
    explicit BluezLink(const BluetoothLinkOptions& options)
        : options(options), uuid(UuidText(options.service)) {}

    // Disconnect posts the unregistration tasks before stopping is set, and Run executes leftover
    // tasks once after its loop, so they still reach BlueZ before the thread ends.
    ~BluezLink() override {
        Disconnect();
        if (worker.joinable()) {
            stopping = true;
            wake.Ring();
            worker.join();
        }
        // The channel is stopped only after the bus thread is gone, so no NewConnection can start
        // it again.
        link.Stop();
    }

    // The listener is not owned and must outlive this object; most entry points refuse to start
    // without one.
    void SetListener(LinkListener* l) override { listener = l; }

    // Usable runs the probe on first use and starts the bus thread; the search itself begins on
    // that thread.
    bool StartInquiry() override {
        if (listener == nullptr || !Usable())
            return false;
        Post([this] { BeginSearch(); });
        return true;
    }

    // EndSearch(false) ends the search without OnInquiryComplete, since the caller asked for the
    // stop.
    void StopInquiry() override {
        if (worker.joinable())
            Post([this] { EndSearch(false); });
    }

    // When Bluetooth is unusable, completion is reported at once on the caller's thread; otherwise
    // it comes from the bus thread.
    void StartDiscovery(const LinkDevice& device) override {
        if (!Usable()) {
            listener->OnDiscoveryComplete();
            return;
        }
        // BlueZ looks the service up itself when it connects the profile; what a search saw
        // of the device's services is the answer here.
        Post([this, address = device.address] {
            // Any known record with this address that lists our service UUID counts as offering
            // it.
            bool offers = false;
            for (const auto& [path, record] : devices)
                if (record.hasAddress && record.address == address && Offers(record))
                    offers = true;
            {
                // offering is read by ReadServiceChannel on the game's thread, hence the lock
                // around updating it.
                std::lock_guard lock(mutex);
                if (offers)
                    offering.insert(address);
                else
                    offering.erase(address);
            }
            // Called on the bus thread after offering is updated, so the listener can call
            // ReadServiceChannel from here.
            listener->OnDiscoveryComplete();
        });
    }

    // Succeeds only for a device that the last StartDiscovery of its address found offering the
    // service.
    bool ReadServiceChannel(const LinkDevice& device, uint16_t& channel) override {
        std::lock_guard lock(mutex);
        if (offering.count(device.address) == 0)
            return false;
        // BlueZ connects the profile by UUID, so the channel handed back is always the configured
        // PSM.
        channel = options.psm;
        return true;
    }

    bool RegisterService(const std::string& name) override {
        if (listener == nullptr || !Usable())
            return false;
        {
            std::lock_guard lock(mutex);
            // hosting is set before the registration task is queued, so TakeIncoming accepts a
            // channel as soon as BlueZ offers one.
            hosting = true;
            // Drops any channel still waiting for Accept from an earlier session.
            pendingIncoming.Reset();
        }
        // RegisterProfile returns at once if the host profile is already registered.
        Post([this, name] { RegisterProfile(HOST_PATH, name, "server", hostRegistered); });
        return true;
    }

    // Clearing hosting first makes TakeIncoming reject channels that arrive before the
    // unregistration reaches BlueZ.
    void DeregisterService() override {
        {
            std::lock_guard lock(mutex);
            hosting = false;
            pendingIncoming.Reset();
        }
        if (worker.joinable())
            Post([this] { UnregisterProfile(HOST_PATH, hostRegistered); });
    }

    // Takes the channel TakeIncoming stored; does nothing when there is none, for example after
    // DeregisterService or Disconnect dropped it.
    void Accept() override {
        Fd client;
        {
            std::lock_guard lock(mutex);
            client = std::move(pendingIncoming);
        }
        if (!client.Valid())
            return;
        std::lock_guard lock(linkMutex);
        // The hosting side starts the channel with false, where TakeOutgoing passes true.
        link.Start(std::move(client), false, *listener);
    }

    bool Connect(const LinkDevice& device, uint16_t channel) override {
        (void)channel; // BlueZ connects to the PSM the device's record names
        if (listener == nullptr || !Usable())
            return false;
        {
            std::lock_guard lock(mutex);
            // Set before BeginJoin runs; JoinFailed and TakeOutgoing each clear it, so a join
            // attempt ends in exactly one outcome.
            joining = true;
            // Cleared so that a NewConnection for an earlier device path cannot match until
            // BeginJoin names the new one.
            joinPath.clear();
        }
        // The address is copied into the task, since device may be gone when the bus thread runs
        // it.
        Post([this, address = device.address] { BeginJoin(address); });
        return true;
    }

    // Flags are cleared under the lock first, so any NewConnection the bus thread handles from now
    // on is turned away.
    void Disconnect() override {
        {
            std::lock_guard lock(mutex);
            hosting = false;
            joining = false;
            pendingIncoming.Reset();
        }
        {
            // Closes the channel at once on the caller's thread; the bus-side cleanup is queued
            // behind it.
            std::lock_guard lock(linkMutex);
            link.Close();
        }
        // When the bus thread was never started, nothing was registered or searched, so there is
        // nothing to undo.
        if (worker.joinable())
            Post([this] {
                EndSearch(false);
                UnregisterProfile(HOST_PATH, hostRegistered);
                UnregisterProfile(JOIN_PATH, joinRegistered);
            });
    }

    // Writes go straight to the channel without involving the bus thread.
    bool Write(const uint8_t* data, size_t length) override { return link.Write(data, length); }

    // An empty string means Bluetooth is usable; otherwise it holds the reason. The probe runs
    // once and its result is kept for the object's lifetime.
    std::string Unavailable() const override {
        // call_once also blocks a concurrent caller until the first probe finishes.
        std::call_once(probeOnce, [this] { probeResult = Probe(); });
        return probeResult;
    }

private:
    using Clock = std::chrono::steady_clock;
    using Reply = std::function<void(sd_bus_message* reply, const sd_bus_error* error)>;

    // The only place the bus thread is started, and only after the probe succeeds.
    bool Usable() {
        if (!Unavailable().empty())
            return false;
        if (!worker.joinable())
            worker = std::thread([this] { Run(); });
        return true;
    }

    // Asks BlueZ, on a connection of its own, whether the game can use Bluetooth here: the bus,
    // the service, an adapter, and a profile registration it accepts (withdrawn at once).
    std::string Probe() const {
        // A connection of its own, so the probe never touches the bus thread's connection.
        sd_bus* raw = nullptr;
        int r = sd_bus_open_system(&raw);
        if (r < 0)
            return std::string("no system D-Bus (") + std::strerror(-r) + ")";
        // The probe connection is flushed and closed on every return path.
        BusPtr probeBus(raw);
        (void)sd_bus_set_method_call_timeout(probeBus.get(), PROBE_TIMEOUT_US);

        // Method call timeout bounds GetManagedObjects, and RegisterProfile below gets
        // PROBE_TIMEOUT_US explicitly.
        ErrorGuard error;
        sd_bus_message* reply = nullptr;
        r = sd_bus_call_method(probeBus.get(), BLUEZ, "/", OBJECT_MANAGER, "GetManagedObjects",
                               &error.error, &reply, "");
        if (r < 0)
            return "BlueZ does not answer (" + error.Text(r) + ")";
        // Takes ownership of the reply so it is unreferenced on every return.
        MessagePtr objects(reply);
        std::string adapter;
        std::map<std::string, DeviceRecord> ignored;
        // Only the adapter path matters here; the device records are thrown away.
        if (!ReadManagedObjects(reply, adapter, ignored))
            return "BlueZ sent a list of objects that cannot be read";
        if (adapter.empty())
            return "no Bluetooth adapter";

        // A real registration on the probe path, which has no exported object, tells whether BlueZ
        // accepts this UUID, PSM and role.
        sd_bus_message* call = nullptr;
        r = sd_bus_message_new_method_call(probeBus.get(), &call, BLUEZ, "/org/bluez",
                                           PROFILE_MANAGER, "RegisterProfile");
        if (r < 0)
            return "cannot build a D-Bus call";
        MessagePtr registration(call);
        if (sd_bus_message_append(call, "os", PROBE_PATH, uuid.c_str()) < 0 ||
            AppendProfileOptions(call, "probe", "server", options.psm) < 0)
            return "cannot build a D-Bus call";
        ErrorGuard refused;
        // A null reply pointer means the reply body is not kept.
        r = sd_bus_call(probeBus.get(), call, PROBE_TIMEOUT_US, &refused.error, nullptr);
        if (r < 0)
            return "BlueZ refuses the game's profile (" + refused.Text(r) + ")";
        // The probe registration is withdrawn straight away; a failure to withdraw does not change
        // the result.
        ErrorGuard ignoredError;
        (void)sd_bus_call_method(probeBus.get(), BLUEZ, "/org/bluez", PROFILE_MANAGER,
                                 "UnregisterProfile", &ignoredError.error, nullptr, "o",
                                 PROBE_PATH);
        return {};
    }

    // Hands work to the bus thread, which alone touches the bus connection.
    void Post(std::function<void()> task) {
        {
            // tasks is shared with the bus thread, which swaps it out in RunTasks.
            std::lock_guard lock(taskMutex);
            tasks.push_back(std::move(task));
        }
        // Rung after the lock is released; it wakes the bus thread from poll in Sleep.
        wake.Ring();
    }

    // If the system bus cannot be opened, the loop still runs tasks with bus null; Call then
    // reports "no bus" to each reply handler.
    void Run() {
        sd_bus* raw = nullptr;
        if (sd_bus_open_system(&raw) >= 0) {
            bus.reset(raw);
            Open();
        }
        // Each pass runs queued tasks, handles every pending bus message, checks the search
        // deadline, then sleeps until woken, bus activity or a timeout.
        while (!stopping) {
            RunTasks();
            // sd_bus_process returns a positive value while it did work, so looping until 0 drains
            // everything already received.
            if (bus)
                while (sd_bus_process(bus.get(), nullptr) > 0) {
                }
            // A search that reaches its end time is reported as complete to the listener.
            if (searching && Clock::now() >= searchEnd)
                EndSearch(true);
            Sleep();
        }
        // Runs tasks queued before stopping was set, such as Disconnect's cleanup from the
        // destructor.
        RunTasks();
        if (bus) {
            EndSearch(false);
            UnregisterProfile(HOST_PATH, hostRegistered);
            UnregisterProfile(JOIN_PATH, joinRegistered);
            // The slots are dropped before the connection, so object exports and matches are
            // released while the bus still exists.
            slots.clear();
            bus.reset();
        }
    }

    // Swapping under the lock lets tasks run without holding taskMutex; tasks they post wait for
    // the next pass.
    void RunTasks() {
        std::deque<std::function<void()>> now;
        {
            std::lock_guard lock(taskMutex);
            now.swap(tasks);
        }
        for (auto& task : now)
            task();
    }

    void Sleep() {
        // Sleep lasts at most 100 ms, even with no deadline.
        int timeoutMs = 100;
        // Slot 0 is the wake descriptor; slot 1 is filled with the bus descriptor only when a
        // connection exists.
        pollfd p[2] = {{wake.Get(), POLLIN, 0}, {-1, 0, 0}};
        if (bus) {
            p[1].fd = sd_bus_get_fd(bus.get());
            const int events = sd_bus_get_events(bus.get());
            // The events sd-bus asks for; plain POLLIN when it reports an error.
            p[1].events = static_cast<short>(events < 0 ? POLLIN : events);
            uint64_t usec = 0;
            // sd_bus_get_timeout gives an absolute CLOCK_MONOTONIC time in microseconds, and
            // UINT64_MAX means no deadline.
            if (sd_bus_get_timeout(bus.get(), &usec) >= 0 && usec != UINT64_MAX) {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                const uint64_t nowUs = static_cast<uint64_t>(now.tv_sec) * 1'000'000u +
                                       static_cast<uint64_t>(now.tv_nsec) / 1000u;
                // Rounded up to whole milliseconds, so poll never wakes before the deadline: 2500
                // µs left gives (2500 + 999) / 1000 = 3 ms. A deadline already past gives 0.
                const uint64_t waitMs = usec > nowUs ? (usec - nowUs + 999) / 1000 : 0;
                timeoutMs = static_cast<int>(std::min<uint64_t>(waitMs, 100));
            }
        }
        if (searching) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(searchEnd - Clock::now());
            // A running search shortens the sleep to its remaining time plus 1 ms; with 40 ms left
            // the timeout becomes at most 41. A deadline already past clamps to 0 instead of going
            // negative.
            timeoutMs = std::max(0, std::min(timeoutMs, static_cast<int>(left.count()) + 1));
        }
        // Only the wake descriptor is drained here; bus input is handled by sd_bus_process on the
        // next pass.
        if (::poll(p, bus ? 2 : 1, timeoutMs) > 0 && p[0].revents != 0)
            wake.Drain();
    }

    // Exports our two profile objects, follows BlueZ's objects and learns who BlueZ is on the
    // bus: calls into our profiles and news of devices are taken only from that sender.
    void Open() {
        // One vtable serves both profile objects; the user data (hostSide or joinSide) tells the
        // handlers which object was called.
        static const sd_bus_vtable vtable[] = {
            SD_BUS_VTABLE_START(0),
            SD_BUS_METHOD("Release", "", "", &BluezLink::OnRelease, SD_BUS_VTABLE_UNPRIVILEGED),
            SD_BUS_METHOD("NewConnection", "oha{sv}", "", &BluezLink::OnNewConnection,
                          SD_BUS_VTABLE_UNPRIVILEGED),
            SD_BUS_METHOD("RequestDisconnection", "o", "", &BluezLink::OnRequestDisconnection,
                          SD_BUS_VTABLE_UNPRIVILEGED),
            SD_BUS_VTABLE_END};
        // Each Slot() and AddSlot pair keeps one export or match alive in slots; a failed add
        // leaves no entry.
        AddSlot(sd_bus_add_object_vtable(bus.get(), Slot(), HOST_PATH, "org.bluez.Profile1", vtable,
                                         &hostSide));
        AddSlot(sd_bus_add_object_vtable(bus.get(), Slot(), JOIN_PATH, "org.bluez.Profile1", vtable,
                                         &joinSide));
        // Matches from any sender; OnInterfacesAdded drops those not from BlueZ's current owner.
        AddSlot(sd_bus_match_signal(bus.get(), Slot(), nullptr, "/", OBJECT_MANAGER,
                                    "InterfacesAdded", &BluezLink::OnInterfacesAdded, this));
        // Matches PropertiesChanged on every object path, because BlueZ devices live under the
        // adapter's path.
        AddSlot(sd_bus_match_signal(bus.get(), Slot(), nullptr, nullptr, PROPERTIES,
                                    "PropertiesChanged", &BluezLink::OnPropertiesChanged, this));
        // Sent by the bus driver itself, so it is not filtered by FromBluez.
        AddSlot(sd_bus_match_signal(bus.get(), Slot(), "org.freedesktop.DBus",
                                    "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                    "NameOwnerChanged", &BluezLink::OnNameOwnerChanged, this));
        // Until this reply arrives, bluezOwner is empty and FromBluez rejects every message. It
        // also stays empty when BlueZ is not on the bus.
        Call(
            "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetNameOwner",
            [this](sd_bus_message* reply, const sd_bus_error* error) {
                const char* owner = nullptr;
                // The unique name of BlueZ's connection, compared against each sender later.
                if (error == nullptr && sd_bus_message_read(reply, "s", &owner) > 0)
                    bluezOwner = owner;
            },
            "org.freedesktop.DBus", "s", BLUEZ);
    }

    // Adds an empty entry and hands out pendingSlot to receive the new slot; the AddSlot call that
    // follows settles that entry. Only one such pair may be open at a time.
    sd_bus_slot** Slot() {
        slots.emplace_back(nullptr, &sd_bus_slot_unref);
        return &pendingSlot;
    }
    // Adopts the slot into the entry just added on success, or removes the entry on failure;
    // pendingSlot is reset either way.
    void AddSlot(int r) {
        if (r >= 0)
            slots.back().reset(pendingSlot);
        else
            slots.pop_back();
        pendingSlot = nullptr;
    }

    // An asynchronous call whose reply (or error) reaches done on the bus thread.
    template <typename... Args>
    void Call(const char* path, const char* interface, const char* member, Reply done,
              const char* destination, const char* types, Args... args) {
        // With no bus, or when the call cannot be built, done runs at once with a synthetic error,
        // before Call returns.
        sd_bus_message* call = nullptr;
        if (!bus || sd_bus_message_new_method_call(bus.get(), &call, destination, path, interface,
                                                   member) < 0) {
            const sd_bus_error failed = Failure("no bus");
            return done(nullptr, &failed);
        }
        MessagePtr owned(call);
        // A null types means the method takes no arguments.
        if (types != nullptr && sd_bus_message_append(call, types, args...) < 0) {
            const sd_bus_error failed = Failure("cannot build the call");
            return done(nullptr, &failed);
        }
        // A timeout of 0 leaves the connection's default timeout in force.
        Send(std::move(owned), std::move(done), 0);
    }

    // Sends call asynchronously; done later runs on the bus thread with the reply and, for an
    // error reply, the error.
    void Send(MessagePtr call, Reply done, uint64_t timeoutUs) {
        // The handler lives on the heap so it outlives this call; it is the user data of the
        // pending call.
        auto* held = new Reply(std::move(done));
        sd_bus_slot* slot = nullptr;
        const int r = sd_bus_call_async(
            bus.get(), &slot, call.get(),
            [](sd_bus_message* reply, void* data, sd_bus_error*) {
                // Null for a normal method return, so handlers treat a null error as success.
                const sd_bus_error* error = sd_bus_message_get_error(reply);
                (*static_cast<Reply*>(data))(reply, error);
                return 0;
            },
            held, timeoutUs);
        // If the send fails, no slot exists, so the handler is run with a failure and freed here.
        if (r < 0) {
            const sd_bus_error failed = Failure("send failed");
            (*held)(nullptr, &failed);
            delete held;
            return;
        }
        // The bus owns the pending call from here and frees the reply handler with it, whether
        // the reply came or the connection closed first.
        (void)sd_bus_slot_set_destroy_callback(
            slot, [](void* data) { delete static_cast<Reply*>(data); });
        (void)sd_bus_slot_set_floating(slot, 1);
        // Only drops this function's reference; the floating slot stays alive with the bus until
        // the call ends.
        sd_bus_slot_unref(slot);
    }

    // Case-insensitive, because BlueZ's UUID strings may use a different case than the lowercase
    // text built from options.
    [[nodiscard]] bool Offers(const DeviceRecord& device) const {
        for (const std::string& id : device.uuids)
            if (strcasecmp(id.c_str(), uuid.c_str()) == 0)
                return true;
        return false;
    }

    // Restarts quietly when a search is already running, without reporting the first one as
    // complete.
    void BeginSearch() {
        EndSearch(false);
        // Forgetting what was reported lets every matching device be announced again in this
        // search.
        reported.clear();
        Call(
            "/", OBJECT_MANAGER, "GetManagedObjects",
            [this](sd_bus_message* reply, const sd_bus_error* error) {
                // No readable object list, or no adapter, ends the inquiry at once with
                // OnInquiryComplete.
                if (error != nullptr || !ReadObjects(reply)) {
                    listener->OnInquiryComplete();
                    return;
                }
                StartAdapterDiscovery();
            },
            BLUEZ, nullptr);
    }

    // Merges the list into devices and updates adapterPath; true only when an adapter exists.
    bool ReadObjects(sd_bus_message* reply) {
        return ReadManagedObjects(reply, adapterPath, devices) && !adapterPath.empty();
    }

    void StartAdapterDiscovery() {
        sd_bus_message* call = nullptr;
        // The filter is sent ahead of StartDiscovery on the same connection; its reply is ignored.
        if (sd_bus_message_new_method_call(bus.get(), &call, BLUEZ, adapterPath.c_str(), ADAPTER,
                                           "SetDiscoveryFilter") >= 0) {
            MessagePtr filter(call);
            // Only devices that show our service in what they announce, over classic Bluetooth.
            if (sd_bus_message_append(call, "a{sv}", 2, "UUIDs", "as", 1, uuid.c_str(), "Transport",
                                      "s", "bredr") >= 0)
                Send(
                    std::move(filter), [](sd_bus_message*, const sd_bus_error*) {}, 0);
        }
        // searching is set below before this reply can be processed, so an error that arrives
        // while searching is false means the search was stopped meanwhile and is ignored.
        Call(
            adapterPath.c_str(), ADAPTER, "StartDiscovery",
            [this](sd_bus_message*, const sd_bus_error* error) {
                // An error for a search already ended by EndSearch or StopInquiry is ignored, so
                // completion is not reported twice.
                if (error != nullptr && !searching)
                    return;
                if (error != nullptr) {
                    // An adapter already discovering for another program still finds ours.
                    if (!sd_bus_error_has_name(error, "org.bluez.Error.InProgress"))
                        EndSearch(true);
                }
            },
            BLUEZ, nullptr);
        // Set before reporting known devices, because Report ignores devices while no search is
        // running.
        searching = true;
        // The deadline checked in Run and in Sleep.
        searchEnd = Clock::now() + std::chrono::milliseconds(options.searchMilliseconds);
        // Devices BlueZ already knew are announced at once; new ones come later through the signal
        // handlers.
        for (const auto& [path, record] : devices)
            Report(path, record);
    }

    // Ends a search; complete says whether the listener hears of it (a stop it asked for is
    // not reported).
    void EndSearch(bool complete) {
        // StopDiscovery is sent only for a running search, so repeated calls from Disconnect and
        // Run cost nothing.
        if (!searching)
            return;
        searching = false;
        // Its reply is ignored, including an error when no discovery was active.
        Call(
            adapterPath.c_str(), ADAPTER, "StopDiscovery",
            [](sd_bus_message*, const sd_bus_error*) {}, BLUEZ, nullptr);
        if (complete)
            listener->OnInquiryComplete();
    }

    // Announces a device once per search, and only if it has an address and lists the service
    // UUID.
    void Report(const std::string& path, const DeviceRecord& device) {
        if (!searching || !device.hasAddress || !Offers(device) || reported.count(path) != 0)
            return;
        reported.insert(path);
        LinkDevice found;
        found.address = device.address;
        // The name is preferred; the alias is used when BlueZ has no name for the device.
        found.name = !device.name.empty() ? device.name : device.alias;
        // Cut to MaxNameBytes bytes.
        if (found.name.size() > LinkDevice::MaxNameBytes)
            found.name.resize(LinkDevice::MaxNameBytes);
        listener->OnDeviceFound(found);
    }

    // False while the owner is unknown, so nothing is trusted before GetNameOwner answers.
    [[nodiscard]] bool FromBluez(sd_bus_message* m) const {
        const char* sender = sd_bus_message_get_sender(m);
        return sender != nullptr && !bluezOwner.empty() && bluezOwner == sender;
    }

    // BlueZ restarted (or stopped): only its new owner is believed from now on.
    static int OnNameOwnerChanged(sd_bus_message* m, void* data, sd_bus_error*) {
        // Only BlueZ's own name is followed; the new owner is empty when the name is released,
        // which rejects all senders until BlueZ returns.
        const char* name = nullptr;
        const char* before = nullptr;
        const char* after = nullptr;
        if (sd_bus_message_read(m, "sss", &name, &before, &after) > 0 &&
            std::strcmp(name, BLUEZ) == 0)
            static_cast<BluezLink*>(data)->bluezOwner = after;
        return 0;
    }

    // Only devices are taken from this signal; a newly added adapter does not change adapterPath.
    static int OnInterfacesAdded(sd_bus_message* m, void* data, sd_bus_error*) {
        auto* self = static_cast<BluezLink*>(data);
        // Signals from anyone but BlueZ's current owner are dropped.
        if (!self->FromBluez(m))
            return 0;
        const char* path = nullptr;
        bool isAdapter = false;
        std::optional<DeviceRecord> device;
        if (sd_bus_message_read(m, "o", &path) < 0 || ReadInterfaces(m, isAdapter, device) < 0)
            return 0;
        // Replaces any earlier record for the path and reports the device if a search is running.
        if (device) {
            self->devices[path] = *device;
            self->Report(path, *device);
        }
        return 0;
    }

    // The signal body starts with the interface name and then the changed properties as a{sv}; the
    // invalidated list after them is not read.
    static int OnPropertiesChanged(sd_bus_message* m, void* data, sd_bus_error*) {
        auto* self = static_cast<BluezLink*>(data);
        const char* interface = nullptr;
        // Changes on interfaces other than Device1 are ignored.
        if (!self->FromBluez(m) || sd_bus_message_read(m, "s", &interface) < 0 ||
            std::strcmp(interface, DEVICE) != 0)
            return 0;
        const std::string path = sd_bus_message_get_path(m);
        // A path not yet known gets an empty record, which the changed properties fill in.
        DeviceRecord& device = self->devices[path];
        // Only the changed keys are written, so the record keeps what earlier messages said.
        if (ReadDeviceProperties(m, device) >= 0)
            self->Report(path, device);
        return 0;
    }

    // registered is hostRegistered or joinRegistered; the reply handler holds a reference to it,
    // which stays valid because both are members.
    void RegisterProfile(const char* path, const std::string& name, const char* role,
                         bool& registered) {
        // Never registers the same profile twice; a failed registration clears the flag so a later
        // call retries.
        if (registered)
            return;
        sd_bus_message* call = nullptr;
        // Used by the early returns below, which report through Registered as if BlueZ had
        // refused.
        const sd_bus_error failed = Failure("cannot build the call");
        if (!bus || sd_bus_message_new_method_call(bus.get(), &call, BLUEZ, "/org/bluez",
                                                   PROFILE_MANAGER, "RegisterProfile") < 0)
            return Registered(path, &failed, registered);
        MessagePtr owned(call);
        if (sd_bus_message_append(call, "os", path, uuid.c_str()) < 0 ||
            AppendProfileOptions(call, name, role, options.psm) < 0)
            return Registered(path, &failed, registered);
        // Set before the reply arrives, so a second RegisterProfile queued meanwhile does nothing.
        registered = true;
        Send(
            std::move(owned),
            [this, path, &registered](sd_bus_message*, const sd_bus_error* error) {
                // A refused registration clears the flag so UnregisterProfile later skips it.
                if (error != nullptr)
                    registered = false;
                Registered(path, error, registered);
            },
            0);
    }

    // A registration BlueZ turned down ends what it was for, with one line saying why.
    void Registered(const char* path, const sd_bus_error* error, bool& registered) {
        // A null error is success and needs nothing more.
        if (error == nullptr)
            return;
        registered = false;
        std::fprintf(stderr, "Bluetooth: BlueZ refused the game's profile: %s\n",
                     error->message != nullptr ? error->message : error->name);
        // The listener hears of it only if the hosting or joining it was for is still wanted, so a
        // refusal after Disconnect stays silent.
        bool report = false;
        {
            std::lock_guard lock(mutex);
            // Any path other than HOST_PATH is treated as the join profile.
            if (std::strcmp(path, HOST_PATH) == 0) {
                report = hosting;
                hosting = false;
            } else {
                report = joining;
                joining = false;
            }
        }
        // The listener is called outside the lock.
        if (report)
            listener->OnRemoteDisconnected();
    }

    // The flag is cleared before the reply, and the reply is ignored, so each registration is
    // withdrawn at most once.
    void UnregisterProfile(const char* path, bool& registered) {
        if (!registered)
            return;
        registered = false;
        Call(
            "/org/bluez", PROFILE_MANAGER, "UnregisterProfile",
            [](sd_bus_message*, const sd_bus_error*) {}, BLUEZ, "o", path);
    }

    // Runs on the bus thread; every failure ends in JoinFailed, which reports only while joining
    // is still set.
    void BeginJoin(const std::array<uint8_t, 6>& address) {
        std::string devicePath;
        // If several records share the address, the last path in the map's order is used.
        for (const auto& [path, record] : devices)
            if (record.hasAddress && record.address == address)
                devicePath = path;
        // Only devices already seen through a search or object list can be joined.
        if (devicePath.empty())
            return JoinFailed("the device is no longer known to BlueZ");
        // Queued before ConnectProfile on the same connection, so BlueZ can pass the outgoing
        // channel to JOIN_PATH's NewConnection.
        RegisterProfile(JOIN_PATH, "join", "client", joinRegistered);
        sd_bus_message* call = nullptr;
        if (sd_bus_message_new_method_call(bus.get(), &call, BLUEZ, devicePath.c_str(), DEVICE,
                                           "ConnectProfile") < 0)
            return JoinFailed("cannot build the call");
        MessagePtr owned(call);
        if (sd_bus_message_append(call, "s", uuid.c_str()) < 0)
            return JoinFailed("cannot build the call");
        {
            // Published before the call is sent, so TakeOutgoing can match the device path it
            // receives.
            std::lock_guard lock(mutex);
            joinPath = devicePath;
        }
        // A successful reply carries nothing used here; the channel itself arrives through
        // OnNewConnection.
        Send(
            std::move(owned),
            [this](sd_bus_message*, const sd_bus_error* error) {
                if (error != nullptr)
                    JoinFailed(error->message != nullptr ? error->message : error->name);
            },
            CONNECT_TIMEOUT_US);
    }

    // Checking and clearing joining under the lock lets only the first failure, or none if
    // TakeOutgoing already took the channel, be logged and reported.
    void JoinFailed(const char* why) {
        bool report = false;
        {
            std::lock_guard lock(mutex);
            report = joining;
            joining = false;
        }
        if (report) {
            std::fprintf(stderr, "Bluetooth: cannot join: %s\n", why);
            listener->OnRemoteDisconnected();
        }
    }

    // User data of one exported profile object: the owning link and whether that object is the
    // hosting one.
    struct Side {
        BluezLink* link;
        bool host;
    };

    // Answered with an empty reply; nothing is held for the profile that needs releasing.
    static int OnRelease(sd_bus_message* m, void*, sd_bus_error*) {
        return sd_bus_reply_method_return(m, "");
    }

    static int OnRequestDisconnection(sd_bus_message* m, void*, sd_bus_error*) {
        // BlueZ closes its side of the channel, which the channel sees and reports.
        return sd_bus_reply_method_return(m, "");
    }

    // Arguments are the device path and the channel's descriptor, followed by properties that are
    // not read. An error set here is sent to BlueZ as the reply.
    static int OnNewConnection(sd_bus_message* m, void* data, sd_bus_error* error) {
        const Side& side = *static_cast<const Side*>(data);
        BluezLink& self = *side.link;
        // Only BlueZ's current owner may hand over channels.
        if (!self.FromBluez(m))
            return sd_bus_error_set(error, "org.bluez.Error.Rejected", "not from BlueZ");
        const char* device = nullptr;
        int received = -1;
        // The received descriptor belongs to the message and is only valid while the message
        // lives.
        if (sd_bus_message_read(m, "oh", &device, &received) < 0)
            return sd_bus_error_set(error, "org.bluez.Error.InvalidArguments", "bad arguments");
        // The message keeps its descriptor; the channel gets a copy of its own.
        Fd channel(::fcntl(received, F_DUPFD_CLOEXEC, 3));
        // The channel is switched to non-blocking mode before SocketChannel gets it.
        if (!channel.Valid() ||
            ::fcntl(channel.Get(), F_SETFL, ::fcntl(channel.Get(), F_GETFL) | O_NONBLOCK) != 0)
            return sd_bus_error_set(error, "org.bluez.Error.Failed", "cannot take the channel");
        // Which side is called decides whether the channel waits for Accept or starts the joining
        // session.
        return side.host ? self.TakeIncoming(m, std::move(channel), error)
                         : self.TakeOutgoing(m, device, std::move(channel), error);
    }

    int TakeIncoming(sd_bus_message* m, Fd channel, sd_bus_error* error) {
        {
            std::lock_guard lock(mutex);
            // One game at a time: a second player is turned away at once.
            if (!hosting || pendingIncoming.Valid() || link.Busy())
                return sd_bus_error_set(error, "org.bluez.Error.Rejected", "busy");
            // Held until Accept takes it, or until DeregisterService or Disconnect drops it.
            pendingIncoming = std::move(channel);
        }
        // Called after the lock is released, so the listener can call Accept from inside it.
        listener->OnIncomingConnection();
        return sd_bus_reply_method_return(m, "");
    }

    int TakeOutgoing(sd_bus_message* m, const char* device, Fd channel, sd_bus_error* error) {
        {
            std::lock_guard lock(mutex);
            // Accepted only while a join is pending and for the device BeginJoin connected;
            // anything else is turned away.
            if (!joining || joinPath != device)
                return sd_bus_error_set(error, "org.bluez.Error.Rejected", "not expected");
            // Clearing joining here makes any later ConnectProfile error stay silent in
            // JoinFailed.
            joining = false;
        }
        {
            std::lock_guard lock(linkMutex);
            // The channel is open already; the channel's thread reports the opening.
            link.Start(std::move(channel), true, *listener);
        }
        return sd_bus_reply_method_return(m, "");
    }

    // Copied at construction; psm and searchMilliseconds are read from here on the bus thread.
    BluetoothLinkOptions options;
    // Lowercase UUID text of the service, used both for profile registration and for matching
    // devices.
    std::string uuid;
    LinkListener* listener = nullptr;

    // Written once by Unavailable under call_once and only read after that.
    mutable std::once_flag probeOnce;
    mutable std::string probeResult;

    // Started by Usable and joined only in the destructor.
    std::thread worker;
    // Atomic because the destructor sets it while Run reads it on the bus thread.
    std::atomic<bool> stopping{false};
    // Rung by Post and the destructor to end the bus thread's poll early.
    WakeFd wake;
    std::mutex taskMutex;
    std::deque<std::function<void()>> tasks;

    // The bus thread's own state.
    BusPtr bus;
    // Receives the slot of the add call in progress between Slot() and AddSlot.
    sd_bus_slot* pendingSlot = nullptr;
    // Each slot is released with sd_bus_slot_unref when its entry goes.
    std::vector<std::unique_ptr<sd_bus_slot, sd_bus_slot* (*)(sd_bus_slot*)>> slots;
    // Unique bus name of BlueZ's current connection, set by GetNameOwner and NameOwnerChanged.
    std::string bluezOwner;
    std::string adapterPath;
    // Keyed by BlueZ object path; filled from GetManagedObjects and the signals and never pruned.
    std::map<std::string, DeviceRecord> devices;
    // Paths already announced in the current search.
    std::set<std::string> reported;
    bool searching = false;
    Clock::time_point searchEnd{};
    // True from the moment a registration is sent until it is refused or withdrawn.
    bool hostRegistered = false;
    bool joinRegistered = false;
    // Given to sd-bus as user data for the two exported profile objects.
    Side hostSide{this, true};
    Side joinSide{this, false};

    // Shared between the game's thread and the bus thread.
    std::mutex mutex;
    // True while incoming channels are wanted; TakeIncoming rejects channels while it is false.
    bool hosting = false;
    bool joining = false;
    // BlueZ object path of the device the pending join targets; empty until BeginJoin finds it.
    std::string joinPath;
    // At most one channel waits here for Accept.
    Fd pendingIncoming;
    // Addresses whose last StartDiscovery found the service.
    std::set<std::array<uint8_t, 6>> offering;

    // Serialises starting and closing the channel between the game's thread and the bus thread.
    std::mutex linkMutex;
    SocketChannel link{L2CAP_MTU};
};

} // namespace

std::unique_ptr<LinkStack> CreateBluetoothLink(const BluetoothLinkOptions& options) {
    return std::make_unique<BluezLink>(options);
}

// All other options keep their defaults.
std::unique_ptr<LinkStack> CreateBluetoothLink(const std::array<uint8_t, 16>& service) {
    BluetoothLinkOptions options;
    options.service = service;
    return std::make_unique<BluezLink>(options);
}

} // namespace Platform
