/*
 * Runs the work on a QThread made in Start and gives it a progress callback. The callback stores
 * done and total in atomics and returns false once a cancel is asked. The thread's finished is
 * passed on as the job's own signal.
 */
#include "app/card/HandOnJob.h"

#include <QThread>

namespace viewer::card {

HandOnJob::HandOnJob(Work work, QObject* parent) : QObject(parent), m_work(std::move(work)) {}

HandOnJob::~HandOnJob()
{
    if (m_thread) {
        // The cancel is set before waiting, so the work can stop at its next progress call instead
        // of running to its end.
        m_cancel = true;
        m_thread->wait();
    }
}

void HandOnJob::Start()
{
    m_thread.reset(QThread::create([this] {
        m_outcome = m_work([this](int done, int total) {
            m_done = done;
            m_total = total;
            return !m_cancel;
        });
    }));
    // Queued: the thread's own signal arrives on this object's thread once
    // the outcome is set.
    connect(m_thread.get(), &QThread::finished, this, &HandOnJob::finished, Qt::QueuedConnection);
    m_thread->start();
}

void HandOnJob::Stop()
{
    m_cancel = true;
    if (m_thread)
        m_thread->wait();
    else
        m_outcome.status = HandOnOutcome::Status::Stopped;
}

bool HandOnJob::Running() const
{
    return m_thread && !m_thread->isFinished();
}

} // namespace viewer::card
