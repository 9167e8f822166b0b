// SPDX-License-Identifier: MIT
#pragma once
// WorkerRun: the bookkeeping of one run in a worker thread at a time for a
// window. start() takes the future of the work just begun and passes its
// progress and its end back to the window on the window's thread; cancel()
// stops the work and waits until the worker has finished. A run that was
// cancelled reports nothing more, even if its end is still on the way.

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <functional>
#include <utility>

template <class Result> class WorkerRun
{
public:
    // onProgress and onFinished are called through context, which must
    // outlive the run or cancel it first. The run counts as over before
    // onFinished is called.
    void start(QObject *context, QFuture<Result> future, std::function<void(int)> onProgress,
               std::function<void(const QFuture<Result> &)> onFinished)
    {
        m_running = true;
        const int id = ++m_runId;
        m_future = std::move(future);
        auto *watcher = new QFutureWatcher<Result>(context);
        QObject::connect(watcher, &QFutureWatcherBase::progressValueChanged, context,
                         [this, id, onProgress = std::move(onProgress)](int value) {
                             if (id == m_runId && m_running)
                                 onProgress(value);
                         });
        QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                         [this, watcher, id, onFinished = std::move(onFinished)] {
                             watcher->deleteLater();
                             if (id == m_runId && m_running) {
                                 m_running = false;
                                 onFinished(watcher->future());
                             }
                         });
        watcher->setFuture(m_future);
    }

    // Stops the worker and waits for it; false when nothing was running.
    bool cancel()
    {
        if (!m_running)
            return false;
        m_future.cancel();
        m_future.waitForFinished();
        m_running = false;
        ++m_runId;
        return true;
    }

    bool isRunning() const { return m_running; }

private:
    bool m_running = false;
    int m_runId = 0;
    QFuture<Result> m_future;
};
