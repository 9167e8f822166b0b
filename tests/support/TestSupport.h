// SPDX-License-Identifier: MIT
#pragma once
// What the widget tests share: finding a window's parts by name, and
// answering the modal dialogs a command opens.

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>

namespace testSupport {

[[noreturn]] void missingChild(const QObject *parent, const QString &name, const char *type);

// The child of `parent` called `name` (any child of type T if the name is
// empty); ends the test program if there is none, as the form is then broken.
template <class T = QWidget>
T *child(const QObject *parent, const QString &name = {},
         Qt::FindChildOptions options = Qt::FindChildrenRecursively)
{
    T *found = parent->findChild<T *>(name, options);
    if (!found)
        missingChild(parent, name, T::staticMetaObject.className());
    return found;
}

template <class T = QWidget>
T *child(const QObject &parent, const QString &name = {},
         Qt::FindChildOptions options = Qt::FindChildrenRecursively)
{
    return child<T>(&parent, name, options);
}

// Makes another window active and then `window` again, as a user who
// leaves the window and comes back; false if either never became active.
bool leaveAndComeBack(QWidget &window);

// Answers the modal dialogs that open while it lives, one step per dialog, in
// order, or the same step for every dialog (forEveryDialog); each step gets the
// dialog once it is the active modal window. A dialog still open `deadline`
// after it appeared (one the steps did not close, or one more than there are
// steps) fails the running test and is closed, so the test goes on instead of
// hanging.
class DialogScript : public QObject
{
public:
    using Step = std::function<void(QDialog *)>;

    static constexpr std::chrono::milliseconds DefaultDeadline{10000};

    explicit DialogScript(QList<Step> steps, std::chrono::milliseconds deadline = DefaultDeadline);
    static DialogScript forEveryDialog(Step step,
                                       std::chrono::milliseconds deadline = DefaultDeadline);

    // Every step has been given its dialog.
    bool finished() const { return m_steps.isEmpty(); }
    int answered() const { return m_answered; }
    // A dialog had to be closed at the deadline.
    bool timedOut() const { return m_timedOut; }

private:
    DialogScript(QList<Step> steps, Step everyDialog, std::chrono::milliseconds deadline);
    void poll();

    QList<Step> m_steps;
    Step m_everyDialog;
    std::chrono::milliseconds m_deadline;
    QTimer m_timer;
    QPointer<QDialog> m_current;
    QElapsedTimer m_openFor;
    int m_answered = 0;
    bool m_timedOut = false;
};

} // namespace testSupport
