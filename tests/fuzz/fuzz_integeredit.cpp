// SPDX-License-Identifier: MIT
// The integer edit driven by any sequence of typed keys (any character, any
// modifiers), pastes, drops, input-method text, arrow steps held or tapped,
// editing keys and program writes, under any Min <= Max and length limit.
// After every event the text is empty or a plain decimal integer not above
// Max, and after a Down step on a number not below Min either; no event
// rewrites the text more than a few times.
//
// Input: read by FuzzedDataProvider; settings first, then one action per
// step until the bytes run out.

#include "FuzzCheck.h"
#include "IntegerEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>

namespace {

// A rewrite nests at most three levels; each level is one text change.
constexpr int MaxChangesPerEvent = 8;
// Caps the work for one input; run() stops earlier once the bytes are used up.
constexpr int MaxActions = 48;

// 31 characters: the pieces of decimal and hex numbers, mixed with others that cannot stand in a
// plain decimal integer.
const QString alphabet = QStringLiteral("0123456789-+ $xXabcdefABCDEF.,\t");

// Draws up to 14 UTF-16 units, more than the 11 characters of the longest qint32, -2147483648.
// Once the input is used up, FuzzedDataProvider returns the low end of each range, so the rest of
// the text fills with '0'.
QString fuzzText(FuzzedDataProvider &in)
{
    QString text;
    const int length = in.ConsumeIntegralInRange(0, 14);
    for (int i = 0; i < length; ++i) {
        const auto pick = in.ConsumeIntegral<std::uint8_t>();
        // 224 of the 256 byte values, seven in eight, pick from the alphabet: 41 gives 41 % 31 =
        // 10, the '-'. The others take any UTF-16 unit, lone surrogates included.
        if (pick < 224)
            text += alphabet.at(pick % alphabet.size());
        else
            text += QChar(in.ConsumeIntegral<char16_t>());
    }
    return text;
}

Qt::KeyboardModifiers fuzzModifiers(FuzzedDataProvider &in)
{
    // Each of the low five bits switches one modifier and the upper three are ignored, so 5 means
    // Shift with Alt.
    const auto bits = in.ConsumeIntegral<std::uint8_t>();
    Qt::KeyboardModifiers modifiers;
    if (bits & 1)
        modifiers |= Qt::ShiftModifier;
    if (bits & 2)
        modifiers |= Qt::ControlModifier;
    if (bits & 4)
        modifiers |= Qt::AltModifier;
    if (bits & 8)
        modifiers |= Qt::MetaModifier;
    if (bits & 16)
        modifiers |= Qt::KeypadModifier;
    return modifiers;
}

// Qt's codes for printable ASCII keys are the character codes, with letters in upper case. So 'c'
// becomes 99 - 97 + 65 = 67, Qt::Key_C, and must be caught before the general range, which would
// pass 99 through. A tab or a non-ASCII character gives Key_unknown and is known to the edit only
// by the event's text.
Qt::Key keyFor(QChar c)
{
    if (c.unicode() >= u'0' && c.unicode() <= u'9')
        return Qt::Key(c.unicode());
    if (c.unicode() >= u'a' && c.unicode() <= u'z')
        return Qt::Key(c.unicode() - u'a' + Qt::Key_A);
    if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
        return Qt::Key(c.unicode());
    return Qt::Key_unknown;
}

// Drives one edit through one input. The choices are drawn from m_in in sequence, and the events
// go through deliver(), which checks the edit after each. sendEvent() hands them straight to the
// widget, so the window need not be shown or have the focus.
class Driver
{
public:
    explicit Driver(FuzzedDataProvider &in) : m_in(in)
    {
        // textChanged also fires for writes by the program, which textEdited does not, so rewrites
        // after setText() are counted too.
        QObject::connect(m_edit, &QLineEdit::textChanged, m_edit, [this] { ++m_changes; });
        m_window.resize(200, 30);
        m_edit->setGeometry(0, 0, 200, 24);
    }

    void run()
    {
        // Runs even for an empty input: the draws then give their low ends, so Min and Max are
        // both -2147483648, the length limit is 0 and the text is empty.
        settings();
        for (int step = 0; step < MaxActions && m_in.remaining_bytes() > 0; ++step)
            action();
    }

private:
    // Runs one event or call and checks the edit afterwards.
    void deliver(const std::function<void()> &what, const QString &description,
                 bool downStep = false)
    {
        const QString before = m_edit->text();
        // Only changes made while what() runs count towards the limit, not those from the clear()
        // in settings().
        m_changes = 0;
        what();
        const QString text = m_edit->text();
        // The three texts go in through a single arg() call, so a "%5" inside a typed text is not
        // taken for a placeholder.
        const QString context = QStringLiteral("Min %1, Max %2, length %3: %4 then %5 gave %6")
                                    .arg(m_edit->Min())
                                    .arg(m_edit->Max())
                                    .arg(m_edit->maxLength())
                                    .arg(visible(before), description, visible(text));
        // Comes before the return for empty text, so an event that ends by emptying the edit is
        // held to the limit too.
        FUZZ_CHECK(m_changes <= MaxChangesPerEvent, context);
        if (text.isEmpty())
            return;
        bool ok = false;
        const qlonglong value = text.toLongLong(&ok);
        // The round trip refuses spellings that toLongLong() accepts: "007" comes back as "7" and
        // "-0" as "0". A lone "-" fails the conversion itself.
        FUZZ_CHECK(ok && QString::number(value) == text, context);
        // The floor is that of qint32, not Min, because a number may lie below Min while it is
        // being typed: with Min 10, the 1 of 15 has to pass.
        FUZZ_CHECK(value >= std::numeric_limits<qint32>::min() && value <= m_edit->Max(), context);
        // A Down step that starts from empty text is not held to Min.
        if (downStep && !before.isEmpty())
            FUZZ_CHECK(value >= m_edit->Min(), context);
    }

    void sendKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers,
                 const QString &text, bool autoRepeat = false)
    {
        // sendEvent() returns only after the event has been handled, so deliver() reads the
        // finished result and the event can live on the stack.
        QKeyEvent event(type, key, modifiers, text, autoRepeat);
        QCoreApplication::sendEvent(m_edit, &event);
    }

    void keyClick(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text,
                  const QString &description)
    {
        // Press and release are two deliveries, each with its own checks and its own count of
        // changes.
        deliver([&] { sendKey(QEvent::KeyPress, key, modifiers, text); },
                description + QStringLiteral(" down"));
        deliver([&] { sendKey(QEvent::KeyRelease, key, modifiers, text); },
                description + QStringLiteral(" up"));
    }

    void settings()
    {
        // Drawing Max from Min upwards keeps Min <= Max. The order and types of the draws give the
        // input bytes their meaning, so changing them makes saved inputs play out differently.
        const auto min = m_in.ConsumeIntegral<qint32>();
        const auto max =
            m_in.ConsumeIntegralInRange<qint32>(min, std::numeric_limits<qint32>::max());
        const int length = m_in.ConsumeIntegralInRange(0, 12);
        const QString text = fuzzText(m_in);
        m_edit->setMin(min);
        // Until this call the new Min can lie above the old Max, say 50 against 10; no check runs
        // in between.
        m_edit->setMax(max);
        m_edit->setMaxLength(length);
        // New bounds hold from the next write on; the text is written afresh.
        m_edit->clear();
        deliver([&] { m_edit->setText(text); },
                QStringLiteral("settings and setText ") + visible(text));
    }

    void action()
    {
        // Typing a usual character has two of the eleven values, the other actions one each; 10
        // falls to the default.
        switch (m_in.ConsumeIntegralInRange(0, 10)) {
        case 0:
        case 1: { // a character from the usual ones
            const QChar c = alphabet.at(m_in.ConsumeIntegralInRange<int>(0, alphabet.size() - 1));
            const Qt::KeyboardModifiers modifiers =
                m_in.ConsumeBool() ? Qt::NoModifier : fuzzModifiers(m_in);
            // The event's text stays the plain character even when the modifiers include Ctrl or
            // Alt.
            keyClick(keyFor(c), modifiers, QString(c),
                     QStringLiteral("type ") + visible(QString(c)));
            break;
        }
        case 2: { // any UTF-16 unit, any modifiers
            const QChar c(m_in.ConsumeIntegral<char16_t>());
            keyClick(keyFor(c), fuzzModifiers(m_in), QString(c),
                     QStringLiteral("type ") + visible(QString(c)));
            break;
        }
        case 3: { // paste by Ctrl+V or Shift+Insert
            const QString text = fuzzText(m_in);
            // The clipboard is shared by the whole application and also changed by the cut and
            // copy keys below, so it is filled right before the paste.
            QGuiApplication::clipboard()->setText(text);
            if (m_in.ConsumeBool())
                keyClick(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"),
                         QStringLiteral("paste ") + visible(text));
            else
                keyClick(Qt::Key_Insert, Qt::ShiftModifier, QString(),
                         QStringLiteral("paste ") + visible(text));
            break;
        }
        case 4: { // a drop from another program
            const QString text = fuzzText(m_in);
            const QPoint at(m_in.ConsumeIntegralInRange(0, 199), 10);
            QMimeData data;
            data.setText(text);
            // Qt passes the move and the drop to the widget that accepted the enter event, so all
            // three are sent, in this order. They form one delivery and share one limit on
            // changes.
            deliver(
                [&] {
                    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton,
                                          Qt::NoModifier);
                    QCoreApplication::sendEvent(m_edit, &enter);
                    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(m_edit, &move);
                    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(m_edit, &drop);
                },
                QStringLiteral("drop ") + visible(text));
            break;
        }
        case 5: { // text committed by an input method
            const QString text = fuzzText(m_in);
            deliver(
                [&] {
                    // A commit brings its whole text in one event without any key press, so
                    // filtering keys alone would not catch it.
                    QInputMethodEvent commit;
                    commit.setCommitString(text);
                    QCoreApplication::sendEvent(m_edit, &commit);
                },
                QStringLiteral("commit ") + visible(text));
            break;
        }
        case 6: { // an arrow tapped or held (auto-repeat)
            const bool up = m_in.ConsumeBool();
            const Qt::Key key = up ? Qt::Key_Up : Qt::Key_Down;
            const QString name = up ? QStringLiteral("Up") : QStringLiteral("Down");
            const Qt::KeyboardModifiers modifiers =
                m_in.ConsumeBool() ? Qt::NoModifier : fuzzModifiers(m_in);
            const int repeats = m_in.ConsumeIntegralInRange(0, 3);
            // With two repeats the edit gets press, release and press twice over, then the final
            // release: six deliveries. Only the presses of Down are held to Min, whatever the
            // modifiers.
            deliver([&] { sendKey(QEvent::KeyPress, key, modifiers, QString()); }, name, !up);
            for (int i = 0; i < repeats; ++i) {
                deliver([&] { sendKey(QEvent::KeyRelease, key, modifiers, QString(), true); },
                        name + QStringLiteral(" repeat up"));
                deliver([&] { sendKey(QEvent::KeyPress, key, modifiers, QString(), true); },
                        name + QStringLiteral(" repeat"), !up);
            }
            deliver([&] { sendKey(QEvent::KeyRelease, key, modifiers, QString()); },
                    name + QStringLiteral(" up"));
            break;
        }
        case 7: { // editing keys and commands
            // Each text is the one a keyboard sends with the key. Ctrl with a letter gives the
            // letter's place in the alphabet, so Z, the 26th, sends 0x1a.
            static const struct
            {
                Qt::Key key;
                Qt::KeyboardModifiers modifiers;
                const char16_t *text;
            } keys[] = {
                {Qt::Key_Left, Qt::NoModifier, u""},
                {Qt::Key_Right, Qt::NoModifier, u""},
                {Qt::Key_Left, Qt::ShiftModifier, u""},
                {Qt::Key_Right, Qt::ShiftModifier, u""},
                {Qt::Key_Home, Qt::NoModifier, u""},
                {Qt::Key_End, Qt::ShiftModifier, u""},
                {Qt::Key_Backspace, Qt::NoModifier, u"\b"},
                {Qt::Key_Delete, Qt::NoModifier, u"\x7f"},
                {Qt::Key_A, Qt::ControlModifier, u"\x01"},
                {Qt::Key_X, Qt::ControlModifier, u"\x18"},
                {Qt::Key_C, Qt::ControlModifier, u"\x03"},
                {Qt::Key_Z, Qt::ControlModifier, u"\x1a"},
                {Qt::Key_Y, Qt::ControlModifier, u"\x19"},
                {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, u"\x1a"},
            };
            const auto &k = keys[m_in.ConsumeIntegralInRange<std::size_t>(0, std::size(keys) - 1)];
            keyClick(k.key, k.modifiers, QString::fromUtf16(k.text),
                     QStringLiteral("key %1").arg(QKeySequence(k.key | k.modifiers).toString()));
            break;
        }
        case 8: { // the program writes a text
            const QString text = fuzzText(m_in);
            deliver([&] { m_edit->setText(text); }, QStringLiteral("setText ") + visible(text));
            break;
        }
        case 9: { // the user selects part of the text or moves the cursor
            // The end of the text is a valid start, but QLineEdit ignores one beyond it, so the
            // range follows the current length.
            const int start =
                m_in.ConsumeIntegralInRange(0, static_cast<int>(m_edit->text().size()));
            // A negative length selects to the left and 0 only moves the cursor. In "123", start 3
            // with length -2 selects "23"; a length past either end is cut off there.
            const int length = m_in.ConsumeIntegralInRange(-12, 12);
            deliver([&] { m_edit->setSelection(start, length); },
                    QStringLiteral("select %1, %2").arg(start).arg(length));
            break;
        }
        default:
            // New bounds, length limit and text reach the same widget in mid-run, after whatever
            // the earlier actions did to it.
            settings();
            break;
        }
    }

    FuzzedDataProvider &m_in;
    QWidget m_window;
    // Owned and deleted by m_window, which must stay declared above it so that the parent is built
    // first.
    TIntegerEdit *m_edit = new TIntegerEdit(&m_window);
    int m_changes = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    // Must be set before QApplication is built, which picks its platform plugin then; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives for the whole process.
    static int qtArgc = 1;
    // QApplication keeps referring to argc and argv, hence the statics. Only the program name is
    // passed on, so libFuzzer's own options do not reach Qt.
    static char *qtArgv[] = {(*argv)[0], nullptr};
    new QApplication(qtArgc, qtArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    {
        // The inner block destroys the driver and its widgets first, so that the calls below also
        // deal with what their destruction leaves behind.
        FuzzedDataProvider in(data, size);
        Driver driver(in);
        driver.run();
    }
    // What the program's event loop would do between inputs: deliver what was
    // posted (deferred deletes included) and let the caches clean up.
    QCoreApplication::sendPostedEvents();
    // With no event loop running, the plain call above leaves deferred deletes in the queue; they
    // have to be asked for by type, or they would pile up from input to input.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return 0;
}
