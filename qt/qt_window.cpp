// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/qt_window.h"

#include "form/accessible.h"
#include "form/faces.h"
#include "form/version.h"
#include "qt/accessibility.h"
#include "qt/accessible_events.h"
#include "qt/announcements.h"
#include "qt/classic_style.h"
#include "qt/widgets.h"

#include <QPalette>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace corvatel {

namespace {

std::size_t SlotOf(Ctl name) {
    return static_cast<std::size_t>(name);
}
std::size_t MemberOf(int index) {
    return static_cast<std::size_t>(std::max(index, 0));
}

QKeySequence SequenceOf(KeyChord key) {
    QKeyCombination combination(static_cast<Qt::Key>(Qt::Key_A + (key.Letter - 'A')));
    Qt::KeyboardModifiers modifiers;
    if (key.Ctrl) {
        modifiers |= Qt::ControlModifier;
    }
    if (key.Alt) {
        modifiers |= Qt::AltModifier;
    }
    if (key.Shift) {
        modifiers |= Qt::ShiftModifier;
    }
    return QKeySequence(QKeyCombination(modifiers, combination.key()));
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Faces are chosen by pixel size at 96 dots per inch, so that text grows with the
// geometry under Qt's own scaling and never by the screen's logical DPI alone. Where the
// historic faces are missing, those with Arial's metrics come first (form/faces.h).
QFont FontOf(FontSetting setting) {
    QFont font;
    const FontStyle style = FontStyleOf(setting);
    font.setPixelSize(style.Pixels);
    font.setBold(style.Bold);
    QStringList families;
    for (const std::string_view family : FacesOf(setting)) {
        families << FromUtf8(family);
    }
    font.setFamilies(families);
    font.setStyleStrategy(QFont::PreferQuality);
    return font;
}

Qt::Alignment AlignmentOf(Alignment alignment) {
    switch (alignment) {
        case Alignment::Right:
            return Qt::AlignRight;
        case Alignment::Centre:
            return Qt::AlignHCenter;
        case Alignment::Left:
            break;
    }
    return Qt::AlignLeft;
}

// Calls back when the desktop's palette changes, as when it switches to a dark scheme, and
// when the window is shown, moved or resized, as when the desktop puts its frame round it.
class FormWatcher final : public QObject {
  public:
    FormWatcher(QObject* parent, std::function<void()> paletteChanged,
                std::function<void()> frameChanged)
        : QObject(parent),
          PaletteChanged(std::move(paletteChanged)),
          FrameChanged(std::move(frameChanged)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ApplicationPaletteChange:
            case QEvent::PaletteChange:
                PaletteChanged();
                break;
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
                FrameChanged();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> PaletteChanged;
    std::function<void()> FrameChanged;
};

// A box shows its text in 161 pixels at most where Qt's line edit keeps 2 pixels of its own
// on each side inside the frame; the widest antenna text, "1024x 305.0 m (1000.7 ft) Y. Arr.",
// takes 162. One of those pixels on each side goes to the text, the frame stays whole.
constexpr int kLineBoxTextMargin = -1;  // px, added to the line edit's own 2
// A line edit centres its line in the box one pixel lower than a text box's document margin
// puts the first line, so the single-line boxes would sit a pixel below the multi-line ones
// beside them; a pixel more margin below than above raises the line to theirs.
constexpr int kLineBoxRaise = -1;  // px, top margin; the bottom one gets the opposite

// The icon at every size it was rendered in (a folder each, "64x64/apps/"); a desktop takes the
// one nearest to what it shows.
QIcon ProgramIcon() {
    const QString root = QStringLiteral(":/corvatel/icons/");
    QIcon icon;
    for (const QString& size : QDir(root).entryList(QDir::Dirs)) {
        icon.addFile(root + size + QStringLiteral("/apps/" CORVATEL_APP_ID ".png"));
    }
    return icon;
}

}  // namespace

void InstallClassicLook(QApplication& app) {
    InstallClassicStyle(app);
}

QtWindow::QtWindow() {
    FormWidget = std::make_unique<QWidget>();
    FormWidget->setWindowIcon(ProgramIcon());
    Build();
    Settle = new QTimer(FormWidget.get());
    Settle->setSingleShot(true);
    Settle->setInterval(BindingCore::kSettleMs);
    QObject::connect(Settle, &QTimer::timeout, FormWidget.get(), [this] { Core.Settle(); });
    FollowDesktopPalette();
    FormWidget->installEventFilter(new FormWatcher(
        FormWidget.get(), [this] { FollowDesktopPalette(); }, [this] { FrameKnown(); }));
}

QtWindow::~QtWindow() = default;

void QtWindow::Build() {
    QWidget* form = FormWidget.get();
    form->setObjectName(QStringLiteral("Form1"));
    form->setWindowTitle(QString::fromStdString(WindowCaption()));
    form->setFixedSize(PixelsOf(kClientWidth), PixelsOf(kClientHeight));
    // A window of fixed size offers no maximise button.
    form->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint);
    // The layout is fixed: thumbs start on the left and texts read left to right, whatever
    // Qt's -reverse or the locale say.
    form->setLayoutDirection(Qt::LeftToRight);
    Members[SlotOf(Ctl::Form1)][0] = {form, WidgetKind::Form};

    for (const LayoutEntry& entry : kLayout) {
        QWidget* parent = Members[SlotOf(entry.Container)][0].Widget;
        Member& member = MemberAt({entry.Name, entry.Index});
        member = Create(entry, parent);
        QWidget* widget = member.Widget;
        widget->setObjectName(QString::fromStdString(IdOf(KeyOf(entry))));
        widget->setGeometry(PixelsOf(entry.Left), PixelsOf(entry.Top), PixelsOf(entry.Width),
                            PixelsOf(entry.Height));
        // The faces (accessibility.h) read a captioned control's name from its caption, so
        // that the name follows it; the rest are named by what they are for.
        if (!NamedByCaption(entry)) {
            widget->setAccessibleName(QString::fromUtf8(entry.Purpose));
        }
        if (const std::optional<std::string> described = InitialDescription(entry)) {
            widget->setAccessibleDescription(QString::fromStdString(*described));
        }
    }

    FirstInTabOrder = Widget(KeyOf(FirstTabStop()));
    QWidget* previous = nullptr;
    for (const LayoutEntry* entry : InTabOrder()) {
        if (!TakesFocus(entry->Type)) {
            continue;
        }
        QWidget* widget = Widget(KeyOf(*entry));
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, widget);
        }
        previous = widget;
    }
    for (const CaptionPair& pair : kCaptions) {
        RelateLabel(Widget(pair.Label), Widget(pair.Target));
    }
    // The window's own keys, wherever the focus is.
    std::vector<KeyChord> keys{kReadBudgetKey};
    for (const CommandKey& command : kCommandKeys) {
        keys.push_back(command.Chord);
    }
    for (const KeyChord key : keys) {
        auto* shortcut = new QShortcut(SequenceOf(key), form);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, form,
                         [this, key] { Core.KeyPressed(key); });
    }
}

QtWindow::Member QtWindow::Create(const LayoutEntry& entry, QWidget* parent) {
    const QString text = QString::fromStdString(InitialText(entry));
    const Ctl name = entry.Name;
    Member built;
    switch (entry.Type) {
        case Kind::Frame: {
            auto* frame = new QGroupBox(text, parent);
            frame->setFocusPolicy(Qt::NoFocus);
            built = {frame, WidgetKind::Frame};
            break;
        }
        case Kind::Label: {
            auto* label = new QLabel(text, parent);
            label->setAutoFillBackground(true);
            label->setWordWrap(true);
            label->setAlignment(AlignmentOf(entry.Align) | Qt::AlignTop);
            label->setFocusPolicy(Qt::NoFocus);
            built = {label, WidgetKind::Label};
            break;
        }
        case Kind::TextBox: {
            if (entry.MultiLine) {
                auto* box = new MultiLineBox(parent);
                box->setPlainText(text);
                built = {box, WidgetKind::MultiLineBox};
            } else {
                auto* box = new LineBox(text, parent);
                box->setTextMargins(kLineBoxTextMargin, kLineBoxRaise, kLineBoxTextMargin,
                                    -kLineBoxRaise);
                built = {box, WidgetKind::LineBox};
            }
            AddFocusRing(built.Widget);
            break;
        }
        case Kind::Slider: {
            auto* slider = new Slider(parent);
            QObject::connect(slider, &QScrollBar::valueChanged, slider,
                             [this, name] { Core.Notify(name); });
            AddFocusRing(slider);
            built = {slider, WidgetKind::Slider};
            break;
        }
        case Kind::CheckBox: {
            auto* check = new QCheckBox(text, parent);
            // Toggled fires on every change of the value, from code or from the user, and
            // only on a change: the box's click.
            QObject::connect(check, &QCheckBox::toggled, check,
                             [this, name] { Core.Notify(name); });
            built = {check, WidgetKind::CheckBox};
            break;
        }
        case Kind::ComboBox: {
            auto* combo = new QComboBox(parent);
            // Qt's editable combo box also reports "activated" when its edit field is left,
            // or Enter pressed, with a text that matches an item. Only a choice from the list
            // is a click here, so activations inside editingFinished are set aside: the guard
            // goes up before the combo box's own reaction to editingFinished and down after.
            auto* edit = new EditField(combo);
            edit->setAccessibleName(QString::fromUtf8(entry.Purpose));
            auto editing = std::make_shared<bool>(false);
            QObject::connect(edit, &QLineEdit::editingFinished, combo,
                             [editing] { *editing = true; });
            combo->setLineEdit(edit);
            QObject::connect(edit, &QLineEdit::editingFinished, combo,
                             [editing] { *editing = false; });
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);
            combo->setEditText(text);
            QObject::connect(combo, &QComboBox::activated, combo, [this, name, editing] {
                if (!*editing) {
                    Core.Notify(name);
                }
            });
            AddFocusRing(combo);
            built = {combo, WidgetKind::ComboBox};
            break;
        }
        case Kind::Button: {
            auto* button = new QPushButton(text, parent);
            button->setAutoDefault(false);
            button->setDefault(false);
            QObject::connect(button, &QPushButton::clicked, button,
                             [this, name] { Core.Notify(name); });
            built = {button, WidgetKind::Button};
            break;
        }
    }
    if (entry.Font != FontSetting::None) {
        built.Widget->setFont(FontOf(entry.Font));
    }
    return built;
}

QtWindow::Member& QtWindow::MemberAt(ControlKey control) {
    return Members[SlotOf(control.Name)][MemberOf(control.Index)];
}

const QtWindow::Member& QtWindow::MemberAt(ControlKey control) const {
    return Members[SlotOf(control.Name)][MemberOf(control.Index)];
}

QWidget* QtWindow::Widget(ControlKey control) const {
    return MemberAt(control).Widget;
}

void QtWindow::ShowResults(const BudgetResults& results) {
    Core.ShowResults(results);
}

void QtWindow::BindCommand(Command command, CommandHandler handler) {
    Core.BindCommand(command, std::move(handler));
}

void QtWindow::Copy(std::string_view text) {
    QGuiApplication::clipboard()->setText(FromUtf8(text));
}

void QtWindow::Describe(ControlKey control, std::string_view description) {
    QWidget* widget = Widget(control);
    const QString text = FromUtf8(description);
    if (widget != nullptr && widget->accessibleDescription() != text) {
        widget->setAccessibleDescription(text);  // Qt tells even an unchanged one
    }
}

// The sentence is said from the control the user is on; where the focus has left the window,
// from the control the change began on.
void QtWindow::Announce(Ctl changed, std::string_view sentence) {
    QWidget* focus = QApplication::focusWidget();
    ::corvatel::Announce(
        focus != nullptr && focus->window() == FormWidget.get() ? focus : Widget({changed}),
        FromUtf8(sentence));
    // The controls the user is not on are brought up to date behind the announcement.
    SendHeldAccessibleChanges();
}

void QtWindow::StartSettleTimer(int milliseconds) {
    Settle->start(milliseconds);
}

void QtWindow::SetScale(ControlKey slider, const SliderScale& scale) {
    const Member& member = MemberAt(slider);
    if (member.Kind != WidgetKind::Slider) {
        return;
    }
    // The slider's name follows its quantity; a screen reader that shows it is told.
    if (static_cast<Slider*>(member.Widget)->SetScale(scale)) {
        QAccessibleEvent event(member.Widget, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void QtWindow::Bind(Ctl control, Handler handler) {
    Core.Bind(control, std::move(handler));
}

// A write that leaves the control as it shows now changes nothing, and tells a screen reader
// nothing: the comparison is with the widget, which the user may have typed into.
void QtWindow::SetText(ControlKey control, std::string_view text) {
    const Member& member = MemberAt(control);
    const QString value = FromUtf8(text);
    switch (member.Kind) {
        case WidgetKind::Label: {
            auto* label = static_cast<QLabel*>(member.Widget);
            if (label->text() != value) {
                label->setText(value);
            }
            break;
        }
        case WidgetKind::MultiLineBox: {
            auto* box = static_cast<MultiLineBox*>(member.Widget);
            if (box->toPlainText() != value) {
                box->setPlainText(value);
            }
            break;
        }
        case WidgetKind::LineBox: {
            auto* line = static_cast<QLineEdit*>(member.Widget);
            if (line->text() != value) {
                line->setText(value);
                line->setCursorPosition(0);
            }
            break;
        }
        case WidgetKind::ComboBox: {
            // Keep the list's current item in step with the text, so that the arrow keys move
            // on from the item shown; neither write raises the click.
            auto* combo = static_cast<QComboBox*>(member.Widget);
            const int item = combo->findText(value, Qt::MatchExactly);
            if (item >= 0 && combo->currentIndex() != item) {
                combo->setCurrentIndex(item);
            }
            if (combo->currentText() != value) {
                combo->setEditText(value);
            }
            break;
        }
        case WidgetKind::CheckBox:
        case WidgetKind::Button: {
            auto* button = static_cast<QAbstractButton*>(member.Widget);
            if (button->text() != value) {
                button->setText(value);
            }
            break;
        }
        case WidgetKind::Frame: {
            auto* frame = static_cast<QGroupBox*>(member.Widget);
            if (frame->title() != value) {
                frame->setTitle(value);
            }
            break;
        }
        case WidgetKind::Form:
        case WidgetKind::Slider:
            break;
    }
}

std::string QtWindow::Text(ControlKey control) const {
    const Member& member = MemberAt(control);
    switch (member.Kind) {
        case WidgetKind::ComboBox:
            return static_cast<QComboBox*>(member.Widget)->currentText().toStdString();
        case WidgetKind::MultiLineBox:
            return static_cast<MultiLineBox*>(member.Widget)->toPlainText().toStdString();
        case WidgetKind::LineBox:
            return static_cast<QLineEdit*>(member.Widget)->text().toStdString();
        default:
            return {};
    }
}

int QtWindow::Value(ControlKey control) const {
    const Member& member = MemberAt(control);
    switch (member.Kind) {
        case WidgetKind::Slider:
            return static_cast<Slider*>(member.Widget)->value();
        case WidgetKind::CheckBox:
            return static_cast<QCheckBox*>(member.Widget)->isChecked() ? 1 : 0;
        default:
            return 0;
    }
}

void QtWindow::SetValue(ControlKey control, int value) {
    const Member& member = MemberAt(control);
    if (member.Kind == WidgetKind::Slider) {
        static_cast<Slider*>(member.Widget)->setValue(value);
    } else if (member.Kind == WidgetKind::CheckBox) {
        static_cast<QCheckBox*>(member.Widget)->setChecked(value != 0);
    }
}

void QtWindow::SetEnabled(ControlKey control, bool enabled) {
    QWidget* widget = Widget(control);
    if (widget->isEnabledTo(nullptr) != enabled) {
        widget->setEnabled(enabled);
    }
}

void QtWindow::SetBold(ControlKey control, bool bold) {
    QWidget* widget = Widget(control);
    QFont font = widget->font();
    if (font.bold() != bold) {
        font.setBold(bold);
        widget->setFont(font);
    }
}

void QtWindow::SetBackColour(ControlKey control, Colour colour) {
    Member& member = MemberAt(control);
    member.Written =
        Colours{colour, member.Written.value_or(Colours{colour, Colour::WindowText}).Text};
    ApplyColours(control);
}

void QtWindow::SetTextColour(ControlKey control, Colour colour) {
    Member& member = MemberAt(control);
    member.Written = Colours{member.Written.value_or(Colours{Colour::Window, colour}).Back, colour};
    ApplyColours(control);
}

// A label shows the window's face and text, a text box its own base and text; white and black
// are those normal colours, so black on white is the normal look and white on black swaps
// them. Colours are written for the active and inactive groups only: a disabled control keeps
// the desktop's greyed look.
void QtWindow::ApplyColours(ControlKey control) {
    const Member& member = MemberAt(control);
    if (!member.Written) {
        return;
    }
    const bool isLabel = member.Kind == WidgetKind::Label;
    const QPalette::ColorRole backRole = isLabel ? QPalette::Window : QPalette::Base;
    const QPalette::ColorRole textRole = isLabel ? QPalette::WindowText : QPalette::Text;
    const QPalette desktop = QApplication::palette();
    QPalette palette = member.Widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const auto resolve = [&](Colour colour) -> QColor {
            switch (colour) {
                case Colour::WindowText:
                case Colour::ButtonText:
                    return desktop.color(group, textRole);
                case Colour::Window:
                case Colour::ButtonFace:
                    return desktop.color(group, backRole);
            }
            return {};
        };
        palette.setColor(group, backRole, resolve(member.Written->Back));
        palette.setColor(group, textRole, resolve(member.Written->Text));
    }
    if (palette != member.Widget->palette()) {
        member.Widget->setPalette(palette);
    }
}

// Every colour follows the desktop's palette of the moment: when the desktop changes it, the
// window's outlines and every control written a colour take the new ones.
void QtWindow::FollowDesktopPalette() {
    const QPalette desktop = QApplication::palette();
    const QPalette outlined = WithVisibleOutlines(desktop);
    QPalette own;  // only the roles that differ from the desktop's
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (QPalette::ColorRole role : {QPalette::Light, QPalette::Dark}) {
            if (outlined.color(group, role) != desktop.color(group, role)) {
                own.setColor(group, role, outlined.color(group, role));
            }
        }
    }
    // A greyed caption still sits on the window's face, where a desktop gives disabled
    // controls a face of their own (Breeze's is its button colour).
    const QColor face = desktop.color(QPalette::Active, QPalette::Window);
    if (desktop.color(QPalette::Disabled, QPalette::Window) != face) {
        own.setColor(QPalette::Disabled, QPalette::Window, face);
    }
    FormWidget->setPalette(own);
    for (const LayoutEntry& entry : kLayout) {
        ApplyColours({entry.Name, entry.Index});
    }
}

void QtWindow::SetAlignment(ControlKey control, Alignment alignment) {
    const Member& member = MemberAt(control);
    if (member.Kind == WidgetKind::Label) {
        auto* label = static_cast<QLabel*>(member.Widget);
        const Qt::Alignment wanted = AlignmentOf(alignment) | Qt::AlignTop;
        if (label->alignment() != wanted) {
            label->setAlignment(wanted);
        }
    }
}

void QtWindow::SetFocus(ControlKey control) {
    Widget(control)->setFocus(Qt::OtherFocusReason);
}

void QtWindow::AddItem(ControlKey control, std::string_view item) {
    const Member& member = MemberAt(control);
    if (member.Kind == WidgetKind::ComboBox) {
        auto* combo = static_cast<QComboBox*>(member.Widget);
        const QString text = combo->currentText();
        combo->addItem(FromUtf8(item));
        combo->setEditText(text);  // adding the first item must not rewrite the edit field
    }
}

TwipSize QtWindow::WindowSize() const {
    const QSize size = FormWidget->frameGeometry().size();
    return {size.width() * kTwipsPerPixel, size.height() * kTwipsPerPixel};
}

TwipSize QtWindow::ScreenSize() const {
    const QScreen* screen = FormWidget->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    return {area.width() * kTwipsPerPixel, area.height() * kTwipsPerPixel};
}

// Places the whole window, frame included, on the screen's working area.
void QtWindow::MoveWindow(int left, int top) {
    const QScreen* screen = FormWidget->screen();
    const QPoint origin = screen ? screen->availableGeometry().topLeft() : QPoint();
    const QSize size = FormWidget->frameGeometry().size();
    const QPoint topLeft = origin + QPoint(PixelsOf(left), PixelsOf(top));
    Placed = Placement{2 * topLeft + QPoint(size.width(), size.height()), size};
    Place();
}

// Puts the window round the centre it was given, then moves it back inside the working area
// where it sticks out; where it is larger than the area, its top-left corner (and the title
// bar) stays on the area's top-left.
void QtWindow::Place() {
    const QSize size = FormWidget->frameGeometry().size();
    const QScreen* screen = FormWidget->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(), size);
    const QPoint centre = Placed->DoubleCentre;
    const int left =
        KeptInside((centre.x() - size.width()) / 2, size.width(), area.left(), area.width());
    const int top =
        KeptInside((centre.y() - size.height()) / 2, size.height(), area.top(), area.height());
    Placed->Size = size;
    FormWidget->move(left, top);
}

void QtWindow::FrameKnown() {
    if (Placed && FormWidget->isVisible() && FormWidget->frameGeometry().size() != Placed->Size) {
        Place();
        Placed.reset();  // placed with its real frame: from now on it is the user's to move
    }
}

void QtWindow::Close() {
    FormWidget->close();
}

void QtWindow::Show() {
    Core.Notify(Ctl::Form1);
    FormWidget->show();
    if (FirstInTabOrder != nullptr) {
        FirstInTabOrder->setFocus(Qt::ActiveWindowFocusReason);
    }
}

}  // namespace corvatel
