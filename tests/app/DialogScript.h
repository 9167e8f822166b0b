#pragma once
// Answers the modal dialogs a command opens, one step per dialog, in order.
// Each step gets the dialog once it is the active modal widget.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <functional>

class DialogScript : public QObject
{
public:
    using Step = std::function<void(QDialog *)>;

    explicit DialogScript(QList<Step> steps) : m_steps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogScript::poll);
        m_timer.start(5);
    }

    bool finished() const { return m_steps.isEmpty(); }
    int answered() const { return m_answered; }

private:
    void poll()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog == m_last || !dialog->isVisible() || m_steps.isEmpty())
            return;
        m_last = dialog;
        ++m_answered;
        m_steps.takeFirst()(dialog);
        if (m_steps.isEmpty())
            m_timer.stop();
    }

    QList<Step> m_steps;
    QTimer m_timer;
    QPointer<QDialog> m_last;
    int m_answered = 0;
};
