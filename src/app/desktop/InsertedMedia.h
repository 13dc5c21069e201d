#pragma once

#include "app/desktop/MountTable.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class QTimer;

namespace viewer::desktop {

// Looks for the meter's folder at the top of media mounted while the window
// runs. Only a medium that may be a card (MayHoldCard) is looked into, each
// on a thread of its own, so that one slow to list never holds up the
// window; a look that takes longer than kLookLimit is given up.
class InsertedMedia : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kLookLimit{5000};

    explicit InsertedMedia(QObject* parent = nullptr);
    ~InsertedMedia() override;

    // Looks into each of `added` that may hold a card.
    void Look(const std::vector<MountEntry>& added);
    // Some look has not ended yet.
    bool Looking() const { return !m_looks.empty(); }

signals:
    // The meter's folder `folder` (absolute) at the top of a new medium; on
    // the window's thread.
    void CardFound(const std::string& folder);

private:
    struct Probe;
    void Poll();

    std::vector<std::shared_ptr<Probe>> m_looks;
    QTimer* m_poll = nullptr;
};

} // namespace viewer::desktop
