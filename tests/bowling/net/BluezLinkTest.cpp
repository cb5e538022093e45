// The Bluetooth stack against a mocked BlueZ: a private bus of our own with python-dbusmock's
// BlueZ template on it, standing in for the system bus. The mock owns the name "org.bluez", so
// what it sends (the channels of new connections included) is what BlueZ would send.
#include "bowling/net/BluetoothNetSystem.h"
#include "bowling/net/LinkChoice.h"

#include <gtest/gtest.h>

#include <systemd/sd-bus.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Passed to posix_spawn as the children's environment, so the mock, spawned after setenv in SetUp,
// inherits the private bus address while the daemon, spawned before it, does not.
extern char** environ;

namespace {

// The game's service UUID, which AddDevice lists among an offering device's UUIDs.
const char* const SERVICE_UUID = "214bde00-549a-40b5-8920-78549f9985d4";
// Interface of the mock's own control methods, such as AddMethod and UpdateProperties, as opposed
// to the BlueZ interfaces it imitates.
const char* const MOCK = "org.freedesktop.DBus.Mock";

// Runs argv[0] by its full path, since posix_spawn does no PATH search, and returns the child's
// pid, or -1 when spawning fails.
pid_t Spawn(const std::vector<const char*>& argv, int stdoutFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, stdoutFd becomes standard output; a negative value leaves stdout inherited.
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    // posix_spawn takes a null-terminated array of char*; the strings are only read, never
    // written.
    std::vector<char*> args;
    for (const char* a : argv)
        args.push_back(const_cast<char*>(a));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Pids of 0 or less come from failed or never-made spawns and are skipped, since kill with 0 or -1
// would signal a whole group of processes; the wait then reaps the child before the test goes on.
void Stop(pid_t pid) {
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

// Polls every 10 ms, so the default 5000 ms gives 500 tries, then checks once more so a condition
// met during the last sleep still counts.
template <typename Done>
bool WaitFor(Done&& done, int ms = 5000) {
    for (int i = 0; i < ms / 10; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// Collects the link's callbacks, which arrive on the stack's threads: the counters are atomics,
// and the names, devices and bytes sit behind the mutex, with accessors that return copies taken
// under the lock.
class Recorder final : public Platform::LinkListener {
public:
    void OnDeviceFound(const Platform::LinkDevice& device) override {
        std::lock_guard lock(mutex);
        // Names and devices grow together, so Names()[i] and Device(i) describe the same device.
        names.push_back(device.name);
        devices.push_back(device);
    }
    void OnInquiryComplete() override { ++inquiryDone; }
    void OnDiscoveryComplete() override { ++discoveryDone; }
    void OnIncomingConnection() override { ++incoming; }
    void OnConnected() override { ++connected; }
    void OnDataReceived(const uint8_t* data, size_t length) override {
        std::lock_guard lock(mutex);
        // Chunks are appended as they come, so Received() is their concatenation and a message
        // split across reads still compares whole.
        received.append(reinterpret_cast<const char*>(data), length);
    }
    void OnCongestion(bool) override {}
    void OnRemoteDisconnected() override { ++disconnected; }

    std::string Received() {
        std::lock_guard lock(mutex);
        return received;
    }
    std::vector<std::string> Names() {
        std::lock_guard lock(mutex);
        return names;
    }
    // at() throws when i is past the devices found so far.
    Platform::LinkDevice Device(size_t i) {
        std::lock_guard lock(mutex);
        return devices.at(i);
    }

    std::atomic<int> inquiryDone{0};
    std::atomic<int> discoveryDone{0};
    std::atomic<int> incoming{0};
    std::atomic<int> connected{0};
    std::atomic<int> disconnected{0};

private:
    std::mutex mutex;
    std::vector<std::string> names;
    std::vector<Platform::LinkDevice> devices;
    std::string received;
};

// A private bus with the BlueZ mock on it, set as this process's system bus.
class MockBluez : public ::testing::Test {
protected:
    // Starts a private bus, makes it this process's system bus, then starts the mock on it and
    // waits until it owns org.bluez; the order matters because the mock and sd_bus_open_system
    // both read the address.
    void SetUp() override {
        int out[2];
        // The daemon prints its address on fd 1 (--print-address=1), which is the pipe's write
        // end.
        ASSERT_EQ(::pipe(out), 0);
        daemon =
            Spawn({"/usr/bin/dbus-daemon", "--session", "--nofork", "--print-address=1"}, out[1]);
        ::close(out[1]);
        ASSERT_GT(daemon, 0) << "dbus-daemon (package dbus-daemon) is needed";
        std::string address;
        char c = 0;
        // The address is one line and the daemon keeps the pipe open, so reading stops at the
        // newline, not at end of file.
        while (::read(out[0], &c, 1) == 1 && c != '\n')
            address += c;
        ::close(out[0]);
        ASSERT_FALSE(address.empty());
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", address.c_str(), 1);
        // Spawned after setenv, so this child takes the private bus as its system bus.
        mock = Spawn({"/usr/bin/python3", "-m", "dbusmock", "--template", "bluez5"}, -1);
        ASSERT_GT(mock, 0);
        // sd_bus_open_system honours DBUS_SYSTEM_BUS_ADDRESS, so the test's own connection also
        // lands on the private bus.
        ASSERT_GE(sd_bus_open_system(&bus), 0);
        // Starting the Python interpreter can be slow, so up to 20 s is allowed for the mock to
        // claim its name.
        ASSERT_TRUE(WaitFor([&] { return !Owner("org.bluez").empty(); }, 20000))
            << "the BlueZ mock (package python3-dbusmock) did not start";
        // A way for the test to act as BlueZ handing over a channel: the mock makes a pair of
        // packet sockets, gives one end to our profile object through NewConnection and returns
        // the other end here.
        ASSERT_TRUE(CallMock(
            "/org/bluez", "AddMethod", "org.vantorel.Test", "Deliver", "sso", "h",
            "import socket\n"
            "a, b = socket.socketpair(socket.AF_UNIX, socket.SOCK_SEQPACKET)\n"
            "self.connection.call_blocking(args[0], args[1], 'org.bluez.Profile1', "
            "'NewConnection', 'oha{sv}', (dbus.ObjectPath(args[2]), dbus.types.UnixFd(b), {}))\n"
            "ret = dbus.types.UnixFd(a)\n"
            "a.close()\n"
            "b.close()\n"));
    }

    // The test's connection is closed before the mock and then the daemon are stopped, and the
    // address is cleared so nothing later in the process reaches a dead bus.
    void TearDown() override {
        sd_bus_flush_close_unref(bus);
        Stop(mock);
        Stop(daemon);
        ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }

    // Returns the unique name that owns name, or empty when nobody owns it or the call fails.
    std::string Owner(const char* name) {
        sd_bus_error error = {};
        sd_bus_message* reply = nullptr;
        std::string owner;
        if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                               "org.freedesktop.DBus", "GetNameOwner", &error, &reply, "s",
                               name) >= 0) {
            const char* text = nullptr;
            // text points into reply, so it is copied before reply is unreferenced.
            if (sd_bus_message_read(reply, "s", &text) > 0)
                owner = text;
        }
        sd_bus_message_unref(reply);
        sd_bus_error_free(&error);
        return owner;
    }

    // Always sends exactly five strings, matching AddMethod's interface, name, in-signature,
    // out-signature and code; a failure is recorded with the bus error's message but does not end
    // the test.
    template <typename... Args>
    bool CallMock(const char* path, const char* method, Args... args) {
        sd_bus_error error = {};
        const int r = sd_bus_call_method(bus, "org.bluez", path, MOCK, method, &error, nullptr,
                                         "sssss", args...);
        if (r < 0)
            ADD_FAILURE() << method << ": " << (error.message ? error.message : "?");
        sd_bus_error_free(&error);
        return r >= 0;
    }

    // Adds adapter hci0 to the mock; a failure is reported without stopping the test.
    void AddAdapter() {
        sd_bus_error error = {};
        EXPECT_GE(sd_bus_call_method(bus, "org.bluez", "/", "org.bluez.Mock", "AddAdapter", &error,
                                     nullptr, "ss", "hci0", "this-computer"),
                  0)
            << (error.message ? error.message : "?");
        sd_bus_error_free(&error);
    }

    // Adds a device near us; offering: whether its services include the game's.
    std::string AddDevice(const char* address, const char* name, bool offering) {
        sd_bus_error error = {};
        sd_bus_message* reply = nullptr;
        std::string path;
        // The mock replies with the new device's object path, which later calls use to name the
        // device.
        if (sd_bus_call_method(bus, "org.bluez", "/", "org.bluez.Mock", "AddDevice", &error, &reply,
                               "sss", "hci0", address, name) >= 0) {
            const char* text = nullptr;
            if (sd_bus_message_read(reply, "s", &text) > 0)
                path = text;
        }
        sd_bus_message_unref(reply);
        sd_bus_error_free(&error);
        EXPECT_FALSE(path.empty()) << address;
        // Only offering devices get a UUIDs property: one dictionary entry holding a string array
        // of two UUIDs, one of them SERVICE_UUID.
        if (offering && !path.empty()) {
            EXPECT_GE(sd_bus_call_method(bus, "org.bluez", path.c_str(), MOCK, "UpdateProperties",
                                         &error, nullptr, "sa{sv}", "org.bluez.Device1", 1, "UUIDs",
                                         "as", 2, "0000110e-0000-1000-8000-00805f9b34fb",
                                         SERVICE_UUID),
                      0);
            // error is reused for the second call, so it is freed again.
            sd_bus_error_free(&error);
        }
        return path;
    }

    // The one connection on the bus that is neither the mock nor this test: the link's.
    std::string LinkName() {
        std::string found;
        // The link's connection may join the bus after this is called, so the listing is retried
        // until exactly one other unique name exists; if that never happens, found stays empty.
        WaitFor([&] {
            sd_bus_error error = {};
            sd_bus_message* reply = nullptr;
            std::vector<std::string> names;
            if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus", "ListNames", &error, &reply, "") >= 0) {
                char** list = nullptr;
                if (sd_bus_message_read_strv(reply, &list) >= 0 && list != nullptr) {
                    for (char** n = list; *n != nullptr; ++n) {
                        names.emplace_back(*n);
                        // sd_bus_message_read_strv hands back a malloc'd array whose strings and
                        // array the caller frees.
                        std::free(*n);
                    }
                    std::free(list);
                }
            }
            sd_bus_message_unref(reply);
            sd_bus_error_free(&error);
            const char* self = nullptr;
            sd_bus_get_unique_name(bus, &self);
            const std::string mockName = Owner("org.bluez");
            std::vector<std::string> others;
            for (const std::string& n : names)
                if (n[0] == ':' && n != self && n != mockName)
                    others.push_back(n);
            if (others.size() != 1)
                return false;
            found = others[0];
            return true;
        });
        return found;
    }

    // BlueZ hands our profile object a new channel from device; returns our end of it, or -1
    // when the link turned it down.
    int Deliver(const std::string& profile, const std::string& device) {
        // The mock's Deliver calls NewConnection on the link's connection directly, so it needs
        // that connection's unique name.
        const std::string link = LinkName();
        sd_bus_error error = {};
        sd_bus_message* reply = nullptr;
        int fd = -1;
        if (sd_bus_call_method(bus, "org.bluez", "/org/bluez", "org.vantorel.Test", "Deliver",
                               &error, &reply, "sso", link.c_str(), profile.c_str(),
                               device.c_str()) >= 0) {
            int received = -1;
            // The received descriptor belongs to reply and is closed with it at the unref below,
            // so a close-on-exec duplicate at 3 or above is kept instead.
            if (sd_bus_message_read(reply, "h", &received) > 0)
                fd = ::fcntl(received, F_DUPFD_CLOEXEC, 3);
        }
        sd_bus_message_unref(reply);
        sd_bus_error_free(&error);
        return fd;
    }

    // recorder must outlive the returned link, which reports to it; searchMs bounds an inquiry's
    // length.
    std::unique_ptr<Platform::LinkStack> Link(Recorder& recorder, int32_t searchMs = 1500) {
        Platform::BluetoothLinkOptions options;
        options.service = BluetoothNetSystem::ServiceGuid;
        options.searchMilliseconds = searchMs;
        auto link = Platform::CreateBluetoothLink(options);
        link->SetListener(&recorder);
        return link;
    }

    // Kept at -1 until spawned, so Stop skips any process SetUp never started.
    pid_t daemon = -1;
    pid_t mock = -1;
    sd_bus* bus = nullptr;
};

// The cases run in order on one bus: the adapter, once added, stays for later cases, and each case
// with an adapter reinstalls RegisterProfile on the mock either to raise NotPermitted or to
// succeed.
TEST_F(MockBluez, AutomaticChoiceTakesBluetoothOnlyWhenBlueZAcceptsTheProfile) {
    struct Case {
        bool adapter;
        bool refuse;
        const char* note; // what the one line says; empty: Bluetooth is used
    };
    const Case cases[] = {
        {false, false, "no Bluetooth adapter"},
        {true, true, "BlueZ refuses the game's profile (Not allowed here)"},
        {true, false, ""},
    };
    // Prevents a second AddAdapter, since later cases reuse the adapter added by earlier ones.
    bool haveAdapter = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        if (c.adapter && !haveAdapter)
            AddAdapter();
        haveAdapter = haveAdapter || c.adapter;
        if (c.adapter) {
            const char* code = c.refuse ? "raise dbus.exceptions.DBusException('Not allowed here', "
                                          "name='org.bluez.Error.NotPermitted')"
                                        : "";
            // RegisterProfile takes osa{sv} and returns nothing; empty code lets the call succeed.
            ASSERT_TRUE(CallMock("/org/bluez", "AddMethod", "org.bluez.ProfileManager1",
                                 "RegisterProfile", "osa{sv}", "", code));
        }
        // kind is left at its default so CreateLinkStack chooses the stack; a stack comes back in
        // every case, and note says why Bluetooth was passed over.
        LinkChoice choice;
        choice.loopbackOnly = true;
        std::string note;
        ASSERT_NE(CreateLinkStack(choice, note), nullptr);
        if (*c.note == '\0') {
            EXPECT_EQ(note, "");
        } else {
            EXPECT_NE(note.find(c.note), std::string::npos) << note;
            EXPECT_NE(note.find("playing over the local network instead"), std::string::npos);
        }
    }
}

// Two devices exist at the start, one offering the game; a third, offering one arrives mid-search;
// only the two offering devices are named, in the order found.
TEST_F(MockBluez, SearchListsOnlyTheDevicesOfferingTheGameByTheirNames) {
    AddAdapter();
    const std::string ann = AddDevice("00:11:22:33:44:01", "Ann's laptop", true);
    AddDevice("00:11:22:33:44:02", "Headphones", false);
    Recorder recorder;
    auto link = Link(recorder);
    ASSERT_TRUE(link->StartInquiry());
    // A device that comes into range during the search and shows the service a moment later.
    ASSERT_TRUE(WaitFor([&] { return recorder.Names().size() == 1; }));
    const std::string ben = AddDevice("00:11:22:33:44:03", "Ben's desk", true);
    ASSERT_TRUE(WaitFor([&] { return recorder.inquiryDone == 1; }));
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"Ann's laptop", "Ben's desk"}));
    const Platform::LinkDevice found = recorder.Device(0);
    // The address text's six hex pairs are the bytes in written order.
    EXPECT_EQ(found.address, (std::array<uint8_t, 6>{0x00, 0x11, 0x22, 0x33, 0x44, 0x01}));

    // Discovery on an offering device yields the default psm; the headphones do not list the
    // service, so their read fails.
    link->StartDiscovery(found);
    ASSERT_TRUE(WaitFor([&] { return recorder.discoveryDone == 1; }));
    uint16_t psm = 0;
    EXPECT_TRUE(link->ReadServiceChannel(found, psm));
    EXPECT_EQ(psm, Platform::BluetoothLinkOptions{}.psm);
    Platform::LinkDevice headphones;
    headphones.address = {0x00, 0x11, 0x22, 0x33, 0x44, 0x02};
    link->StartDiscovery(headphones);
    ASSERT_TRUE(WaitFor([&] { return recorder.discoveryDone == 2; }));
    EXPECT_FALSE(link->ReadServiceChannel(headphones, psm));
}

TEST_F(MockBluez, HostTakesTheChannelBlueZHandsOverAndRefusesOneFromAnyoneElse) {
    AddAdapter();
    const std::string peer = AddDevice("00:11:22:33:44:05", "Cleo", true);
    Recorder recorder;
    auto link = Link(recorder);
    ASSERT_TRUE(link->RegisterService("Tolvarin Server"));

    // Our profile object answers only BlueZ: the same call from this test is turned down.
    const std::string linkName = LinkName();
    ASSERT_FALSE(linkName.empty());
    int pair[2];
    // NewConnection carries a descriptor ('h'), so a real one is sent, but from the test's own
    // connection rather than the mock's.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair), 0);
    sd_bus_error error = {};
    EXPECT_LT(sd_bus_call_method(bus, linkName.c_str(), "/org/vantorel/link/host",
                                 "org.bluez.Profile1", "NewConnection", &error, nullptr, "oha{sv}",
                                 peer.c_str(), pair[1], 0),
              0);
    // The link rejects the call with Rejected and reports no incoming connection.
    EXPECT_STREQ(error.name, "org.bluez.Error.Rejected");
    sd_bus_error_free(&error);
    ::close(pair[0]);
    ::close(pair[1]);
    EXPECT_EQ(recorder.incoming, 0);

    // Sent through the mock, so the call comes from the owner of org.bluez and is taken.
    const int remote = Deliver("/org/vantorel/link/host", peer);
    ASSERT_GE(remote, 0);
    ASSERT_TRUE(WaitFor([&] { return recorder.incoming == 1; }));
    // After the incoming notice, Accept completes the connection, and only then does connected
    // rise.
    link->Accept();
    ASSERT_TRUE(WaitFor([&] { return recorder.connected == 1; }));
    // A second player while the game is on is turned away.
    EXPECT_LT(Deliver("/org/vantorel/link/host", peer), 0);

    // SOCK_SEQPACKET keeps message boundaries, so "throw" arrives as one 5-byte packet.
    ASSERT_EQ(::send(remote, "throw", 5, 0), 5);
    ASSERT_TRUE(WaitFor([&] { return recorder.Received() == "throw"; }));
    const uint8_t answer[] = {'o', 'k'};
    ASSERT_TRUE(link->Write(answer, sizeof answer));
    char buffer[16] = {};
    // MSG_DONTWAIT keeps each poll from blocking; the wait ends when exactly two bytes arrive.
    ASSERT_TRUE(WaitFor([&] { return ::recv(remote, buffer, sizeof buffer, MSG_DONTWAIT) == 2; }));
    EXPECT_EQ(std::string(buffer, 2), "ok");
    ::close(remote);
    // Closing the test's end is seen by the link as the peer hanging up.
    ASSERT_TRUE(WaitFor([&] { return recorder.disconnected == 1; }));
}

// Eli's ConnectProfile is made to raise a page timeout, while Dana's keeps the mock's default
// behaviour.
TEST_F(MockBluez, JoinConnectsTheProfileAndFailsCleanlyWhenBlueZCannot) {
    AddAdapter();
    const std::string host = AddDevice("00:11:22:33:44:07", "Dana", true);
    const std::string away = AddDevice("00:11:22:33:44:08", "Eli", true);
    ASSERT_TRUE(CallMock(away.c_str(), "AddMethod", "org.bluez.Device1", "ConnectProfile", "s", "",
                         "raise dbus.exceptions.DBusException('Page timeout', "
                         "name='org.bluez.Error.Failed')"));
    Recorder recorder;
    // A 300 ms search keeps the inquiry short.
    auto link = Link(recorder, 300);
    ASSERT_TRUE(link->StartInquiry());
    ASSERT_TRUE(WaitFor([&] { return recorder.inquiryDone == 1; }));
    // Devices come back in the order they were added, so Device(1) is Eli and Device(0) is Dana.
    ASSERT_EQ(recorder.Names(), (std::vector<std::string>{"Dana", "Eli"}));

    // Connect succeeds at starting; the failure arrives later as a disconnect, with no connection
    // ever reported.
    ASSERT_TRUE(link->Connect(recorder.Device(1), 0));
    ASSERT_TRUE(WaitFor([&] { return recorder.disconnected == 1; }));
    EXPECT_EQ(recorder.connected, 0);

    ASSERT_TRUE(link->Connect(recorder.Device(0), 0));
    // A channel from a device we did not ask for is refused; the one we asked for is taken.
    EXPECT_LT(Deliver("/org/vantorel/link/join", away), 0);
    const int remote = Deliver("/org/vantorel/link/join", host);
    ASSERT_GE(remote, 0);
    // The accepted channel alone raises connected; the refused one from Eli left it at 0.
    ASSERT_TRUE(WaitFor([&] { return recorder.connected == 1; }));
    const uint8_t hello[] = {'h', 'i'};
    ASSERT_TRUE(link->Write(hello, sizeof hello));
    char buffer[16] = {};
    ASSERT_TRUE(WaitFor([&] { return ::recv(remote, buffer, sizeof buffer, MSG_DONTWAIT) == 2; }));
    EXPECT_EQ(std::string(buffer, 2), "hi");
    // Disconnecting locally adds no remote-disconnect callback, so the count below is still the
    // one from Eli's failed connect.
    link->Disconnect();
    ::close(remote);
    EXPECT_EQ(recorder.disconnected, 1);
}

} // namespace
