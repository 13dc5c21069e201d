#include "app/desktop/InsertedMedia.h"

#include "app/card/FolderChoice.h"

#include <QTimer>

#include <atomic>
#include <thread>

namespace viewer::desktop {

using viewer::card::InstrumentFolderInside;
using viewer::card::JoinFolder;

namespace {

// How often a look under way is asked whether it has ended.
constexpr std::chrono::milliseconds kPollEvery{20};

} // namespace

// One medium being looked into. Shared by the look's thread and the window,
// so that a look given up, or a window gone, leaves the thread nothing
// dangling to write to.
struct InsertedMedia::Probe {
    MountEntry entry;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::string inside; // written by the thread before `done`
    std::atomic<bool> done{false};
};

InsertedMedia::InsertedMedia(QObject* parent) : QObject(parent), m_poll(new QTimer(this))
{
    m_poll->setInterval(kPollEvery);
    connect(m_poll, &QTimer::timeout, this, &InsertedMedia::Poll);
}

InsertedMedia::~InsertedMedia() = default;

void InsertedMedia::Look(const std::vector<MountEntry>& added)
{
    for (const MountEntry& entry : added) {
        if (!MayHoldCard(entry))
            continue;
        auto look = std::make_shared<Probe>();
        look->entry = entry;
        // Not joined: a medium that never answers keeps only its own thread.
        std::thread([look] {
            look->inside = InstrumentFolderInside(look->entry.point);
            look->done.store(true, std::memory_order_release);
        }).detach();
        m_looks.push_back(std::move(look));
    }
    if (Looking())
        m_poll->start();
}

void InsertedMedia::Poll()
{
    const auto now = std::chrono::steady_clock::now();
    std::vector<std::string> found;
    std::erase_if(m_looks, [&](const std::shared_ptr<Probe>& look) {
        if (look->done.load(std::memory_order_acquire)) {
            if (!look->inside.empty())
                found.push_back(JoinFolder(look->entry.point, look->inside));
            return true;
        }
        return now - look->started > kLookLimit;
    });
    if (!Looking())
        m_poll->stop();
    // Told after the list is settled: a question asked here runs a loop of its own.
    for (const std::string& folder : found)
        emit CardFound(folder);
}

} // namespace viewer::desktop
