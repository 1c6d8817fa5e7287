// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/display.h"

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace corvatel {
namespace {

using Answer = DisplayProbe::Answer;
using Clock = std::chrono::steady_clock;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The index of the value of Qt's option NAME ("-platform", also written "--platform") in
// ARGV, the last one given; 0 when it is not there.
int OptionValue(int argc, char* argv[], std::string_view name) {
    int found = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--")) {
            arg.remove_prefix(1);
        }
        if (arg == name) {
            found = i + 1;
        }
    }
    return found;
}

// ---- Qt's platform plugins ----------------------------------------------------------------

// The folders Qt looks in for a platform plugin, in its order: the platform plugin path of
// the command line or the environment, then each plugin folder (QT_PLUGIN_PATH's, Qt's own,
// the program's).
QStringList PlatformFolders(int argc, char* argv[]) {
    QStringList folders;
    const int path = OptionValue(argc, argv, "-platformpluginpath");
    const std::string given = path != 0 ? argv[path] : Env("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!given.empty()) {
        folders << QString::fromLocal8Bit(given.c_str());
    }
    for (const QString& folder :
         QString::fromLocal8Bit(Env("QT_PLUGIN_PATH").c_str()).split(QLatin1Char(':'))) {
        if (!folder.isEmpty()) {
            folders << folder + QStringLiteral("/platforms");
        }
    }
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    folders << QFileInfo(QStringLiteral("/proc/self/exe"))
                       .canonicalFilePath()
                       .section(QLatin1Char('/'), 0, -2) +
                   QStringLiteral("/platforms");
    return folders;
}

// Calls `each` with every platform plugin's metadata and its loader, until it returns true.
template <class Each>
bool ForEachPlatformPlugin(const QStringList& folders, Each each) {
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList({QStringLiteral("*.so")}, QDir::Files)) {
            QPluginLoader loader(dir.filePath(file));
            if (each(loader)) {
                return true;
            }
        }
    }
    return false;
}

// The keys of the platforms a plugin provides; none when it is no platform plugin.
QJsonArray PlatformKeys(const QPluginLoader& loader) {
    const QJsonObject data = loader.metaData();
    if (!data.value(QLatin1String("IID"))
             .toString()
             .startsWith(
                 QLatin1String("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface"))) {
        return {};
    }
    return data.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
}

bool HasKey(const QJsonArray& keys, const QString& name) {
    return std::any_of(keys.begin(), keys.end(), [&](const QJsonValue& key) {
        return key.toString().compare(name, Qt::CaseInsensitive) == 0;
    });
}

// The files Qt's own plugins for platform NAME are installed as: libqxcb.so for "xcb", both
// Wayland plugins for "wayland", whose keys they share.
QStringList LikelyFiles(const QString& name) {
    if (name.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0) {
        return {QStringLiteral("libqwayland-egl.so"), QStringLiteral("libqwayland-generic.so")};
    }
    return {QStringLiteral("libq") + name.toLower() + QStringLiteral(".so")};
}

}  // namespace

// Keys are compared without regard to case, as Qt does. The plugin is looked for under the file
// names of Qt's own first, and only where none of them has the key in every plugin's metadata.
// The loader that found it under its own name is held until Qt has made its own: Qt's loader
// then shares the library read and loaded, so that no plugin is read or loaded twice.
bool DisplayProbe::Found(const QStringList& folders, const QString& name, bool load) {
    for (const QString& folder : folders) {
        for (const QString& file : LikelyFiles(name)) {
            const QString path = folder + QLatin1Char('/') + file;
            if (!QFileInfo::exists(path)) {
                continue;
            }
            auto loader = std::make_unique<QPluginLoader>(path);
            if (HasKey(PlatformKeys(*loader), name) && (!load || loader->load())) {
                Plugins.push_back(std::move(loader));
                return true;
            }
        }
    }
    return ForEachPlatformPlugin(folders, [&](QPluginLoader& loader) {
        return HasKey(PlatformKeys(loader), name) && (!load || loader.load());
    });
}

namespace {

// The names of the platforms whose plugins are installed, for a message.
std::string InstalledPlatforms(const QStringList& folders) {
    QStringList names;
    ForEachPlatformPlugin(folders, [&](const QPluginLoader& loader) {
        for (const QJsonValue& key : PlatformKeys(loader)) {
            names << key.toString();
        }
        return false;
    });
    names.removeDuplicates();
    names.sort();
    return names.isEmpty() ? std::string("none") : names.join(QStringLiteral(", ")).toStdString();
}

// ---- Wayland ------------------------------------------------------------------------------

// Waits for the compositor's answer to a wl_display.sync request on SOCKET until `deadline`.
// The wire format: each message is the object's id, then its size in bytes (upper 16 bits)
// and opcode (lower 16), both 32-bit in host order, then its arguments.
Answer AwaitSync(int socket, Clock::time_point deadline) {
    constexpr std::uint32_t kDisplay = 1;
    constexpr std::uint32_t kCallback = 2;  // the id the request gives its callback
    const std::uint32_t sync[] = {kDisplay, (12u << 16) | 0u, kCallback};
    if (send(socket, sync, sizeof sync, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof sync)) {
        return Answer::Refuses;
    }
    std::vector<unsigned char> received;
    for (;;) {
        // Every message received whole: the callback's `done` event (opcode 0) is the answer.
        while (received.size() >= 8) {
            std::uint32_t header[2];
            std::memcpy(header, received.data(), sizeof header);
            const std::size_t size = header[1] >> 16;
            if (size < 8 || received.size() < size) {
                break;
            }
            if (header[0] == kCallback && (header[1] & 0xffffu) == 0) {
                return Answer::Answers;
            }
            received.erase(received.begin(), received.begin() + static_cast<long>(size));
        }
        // recvmsg with the socket's receive timeout rather than poll and recv, whose
        // fortified forms an unoptimised build cannot use.
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return Answer::Silent;
        }
        timeval wait{static_cast<time_t>(left.count() / 1000000),
                     static_cast<suseconds_t>(left.count() % 1000000)};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        unsigned char buffer[512];
        iovec part{buffer, sizeof buffer};
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        const ssize_t count = recvmsg(socket, &message, 0);
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return Answer::Silent;
        }
        if (count <= 0) {
            return Answer::Refuses;
        }
        received.insert(received.end(), buffer, buffer + count);
    }
}

// The compositor's socket as libwayland-client finds it: WAYLAND_DISPLAY (wayland-0 when
// unset), a path of its own or a name in XDG_RUNTIME_DIR; empty where it cannot.
std::string WaylandSocketPath() {
    std::string name = Env("WAYLAND_DISPLAY");
    if (name.empty()) {
        name = "wayland-0";
    }
    if (name.front() == '/') {
        return name;
    }
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    return runtime.empty() ? std::string() : runtime + "/" + name;
}

// Whether a Wayland compositor answers where Qt's Wayland platform will connect.
Answer WaylandCompositor() {
    if (!Env("WAYLAND_SOCKET").empty()) {
        return Answer::Answers;  // a connection handed over by the parent, Qt's to use
    }
    const std::string path = WaylandSocketPath();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return Answer::Refuses;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return Answer::Refuses;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(kAnswerSeconds);
    const Answer answer =
        connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
            ? AwaitSync(socket, deadline)
            : Answer::Refuses;
    close(socket);
    return answer;
}

std::string Failing(Answer answer) {
    return answer == Answer::Silent
               ? " does not answer within " + std::to_string(kAnswerSeconds) + " s"
               : " does not answer";
}

// ---- The choice ---------------------------------------------------------------------------

enum class Kind { X, Wayland, Other };

Kind KindOf(std::string_view name) {
    if (name == "xcb") {
        return Kind::X;
    }
    return name.starts_with("wayland") ? Kind::Wayland : Kind::Other;
}

// What stops platform ENTRY ("xcb", "wayland:option") from opening the window; empty when
// nothing does.
std::string Obstacle(std::string_view entry, int argc, char* argv[], DisplayProbe& probe) {
    const std::string name(entry.substr(0, entry.find(':')));
    const Kind kind = KindOf(name);
    const QStringList folders = PlatformFolders(argc, argv);
    // The X plugin is loaded now, as Qt would load it next; of the Wayland plugins, which
    // share their keys, Qt loads the one it picks.
    if (!probe.Found(folders, QString::fromStdString(name), kind != Kind::Wayland)) {
        switch (kind) {
            case Kind::Wayland:
                return "Qt's Wayland platform is not installed (Debian package qt6-wayland)";
            case Kind::X:
                return "Qt's X platform (xcb) does not load";
            case Kind::Other:
                return "Qt has no platform \"" + name +
                       "\" (installed: " + InstalledPlatforms(folders) + ")";
        }
    }
    if (kind == Kind::Wayland) {
        const Answer answer = WaylandCompositor();
        if (answer == Answer::Answers) {
            return {};
        }
        const std::string where = Env("WAYLAND_DISPLAY");
        return "the Wayland compositor at WAYLAND_DISPLAY=" +
               (where.empty() ? std::string("wayland-0 (the default)") : where) + Failing(answer);
    }
    if (kind == Kind::X) {
        const int option = OptionValue(argc, argv, "-display");
        const std::string display = option != 0 ? argv[option] : Env("DISPLAY");
        if (display.empty()) {
            return "DISPLAY is not set";
        }
        const Answer answer = probe.XServerAt(display);
        if (answer == Answer::Answers) {
            return {};
        }
        return "the X server at " + std::string(option != 0 ? "-display " : "DISPLAY=") + display +
               Failing(answer);
    }
    return {};
}

// A scale factor that no window can have, as Qt reads QT_SCALE_FACTOR: a number that is not
// finite or not above 0 (Qt ignores one that is no number at all).
std::string UnusableScale() {
    const std::string text = Env("QT_SCALE_FACTOR");
    bool number = false;
    const double factor = QByteArray(text.c_str()).toDouble(&number);
    if (!number || (std::isfinite(factor) && factor > 0)) {
        return {};
    }
    return "corvatel: QT_SCALE_FACTOR=" + text +
           " is no scale a window can be drawn at; unset it or give a factor above 0, such as 1.5";
}

}  // namespace

// libxcb, loaded when first needed, and the connection made through it.
struct DisplayProbe::Library {
    struct Connection;
    using Connect = Connection* (*)(const char*, int*);
    using HasError = int (*)(Connection*);
    using Disconnect = void (*)(Connection*);

    ~Library() {
        if (Open != nullptr) {
            DisconnectFrom(Open);
        }
        if (Handle != nullptr) {
            dlclose(Handle);
        }
    }

    void* Handle = nullptr;
    Connect ConnectTo = nullptr;
    HasError HasErrorOn = nullptr;
    Disconnect DisconnectFrom = nullptr;
    Connection* Open = nullptr;
};

DisplayProbe::DisplayProbe() = default;

DisplayProbe::~DisplayProbe() {
    Close();
}

DisplayProbe::Answer DisplayProbe::XServerAt(const std::string& display) {
    Close();
    auto xcb = std::make_shared<Library>();
    // The library is the one Qt's X platform loads, asked with the same address forms and
    // authorisation.
    xcb->Handle = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (xcb->Handle == nullptr) {
        return Answer::Answers;
    }
    xcb->ConnectTo = reinterpret_cast<Library::Connect>(dlsym(xcb->Handle, "xcb_connect"));
    xcb->HasErrorOn =
        reinterpret_cast<Library::HasError>(dlsym(xcb->Handle, "xcb_connection_has_error"));
    xcb->DisconnectFrom =
        reinterpret_cast<Library::Disconnect>(dlsym(xcb->Handle, "xcb_disconnect"));
    if (xcb->ConnectTo == nullptr || xcb->HasErrorOn == nullptr || xcb->DisconnectFrom == nullptr) {
        return Answer::Answers;
    }
    // xcb_connect waits for the server's greeting without end; a server that accepts and
    // never answers is waited for on a thread of its own, which is left behind (holding the
    // library) when the time is up.
    struct Attempt {
        std::mutex Lock;
        std::condition_variable Done;
        bool Finished = false;
    };
    auto attempt = std::make_shared<Attempt>();
    std::thread([xcb, attempt, display] {
        Library::Connection* open = xcb->ConnectTo(display.c_str(), nullptr);
        const std::lock_guard<std::mutex> lock(attempt->Lock);
        xcb->Open = open;
        attempt->Finished = true;
        attempt->Done.notify_one();
    }).detach();
    std::unique_lock<std::mutex> lock(attempt->Lock);
    if (!attempt->Done.wait_for(lock, std::chrono::seconds(kAnswerSeconds),
                                [&] { return attempt->Finished; })) {
        return Answer::Silent;
    }
    Xcb = xcb;
    return xcb->HasErrorOn(xcb->Open) == 0 ? Answer::Answers : Answer::Refuses;
}

void DisplayProbe::Close() {
    Xcb.reset();
    Plugins.clear();
}

std::string MissingDisplay(int argc, char* argv[], DisplayProbe& probe) {
    if (std::string scale = UnusableScale(); !scale.empty()) {
        return scale;
    }
    // The platforms Qt is told to try, in order ("xcb;wayland", "wayland:option"), from the
    // command line or the environment. By default Wayland where the session names a
    // compositor, for the native backend, then X.
    const int option = OptionValue(argc, argv, "-platform");
    const std::string told = option != 0 ? argv[option] : Env("QT_QPA_PLATFORM");
    std::vector<std::string> entries;
    for (std::string_view rest = told; !rest.empty();) {
        const std::string_view entry = rest.substr(0, rest.find(';'));
        rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
        if (!entry.empty()) {
            entries.emplace_back(entry);
        }
    }
    if (entries.empty()) {
        if (!Env("WAYLAND_DISPLAY").empty() || !Env("WAYLAND_SOCKET").empty()) {
            entries.emplace_back("wayland");
        }
        if (!Env("DISPLAY").empty() || OptionValue(argc, argv, "-display") != 0) {
            entries.emplace_back("xcb");
        }
    }
    if (entries.empty()) {
        return "corvatel: no display to open the window on (neither DISPLAY nor "
               "WAYLAND_DISPLAY is set); run Corvatel in a desktop session or under an X server";
    }

    std::string obstacles;
    for (const std::string& entry : entries) {
        const std::string obstacle = Obstacle(entry, argc, argv, probe);
        if (obstacle.empty()) {
            // Qt reads the platform after this: only the one that works, so that it tries
            // none that would fail and warn.
            if (option != 0) {
                static std::string chosen;
                chosen = entry;
                argv[option] = chosen.data();
            } else {
                setenv("QT_QPA_PLATFORM", entry.c_str(), 1);
            }
            return {};
        }
        obstacles += (obstacles.empty() ? "" : ", and ") + obstacle;
    }
    const bool windowing = std::any_of(entries.begin(), entries.end(), [](const std::string& e) {
        return KindOf(std::string_view(e).substr(0, e.find(':'))) != Kind::Other;
    });
    return "corvatel: no display to open the window on: " + obstacles +
           (windowing ? "; run Corvatel in a desktop session or under an X server"
                      : "; name another platform in QT_QPA_PLATFORM or -platform");
}

}  // namespace corvatel
