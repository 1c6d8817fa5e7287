// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Qt binding of the main window: builds the 79 controls from the layout table and
// implements the control operations and notifications of controls.h on Qt widgets.

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "form/controls.h"
#include "form/layout.h"

class QApplication;
class QTimer;

namespace corvatel {

struct SliderQuantity;

inline constexpr int kMaxMembers = 7;

// The process-wide settings the window is drawn and read with: the classic style and the
// accessible faces (classic_style.h, accessibility.h). The program's main and the tests'
// main call it once, before the first window is built.
void InstallClassicLook(QApplication& app);

class QtWindow final : public Controls {
  public:
    QtWindow();
    ~QtWindow() override;
    QtWindow(const QtWindow&) = delete;
    QtWindow& operator=(const QtWindow&) = delete;

    void SetText(ControlKey control, std::string_view text) override;
    std::string Text(ControlKey control) const override;
    int Value(ControlKey control) const override;
    void SetValue(ControlKey control, int value) override;
    void SetEnabled(ControlKey control, bool enabled) override;
    void SetBold(ControlKey control, bool bold) override;
    void SetBackColour(ControlKey control, Colour colour) override;
    void SetTextColour(ControlKey control, Colour colour) override;
    void SetAlignment(ControlKey control, Alignment alignment) override;
    void SetFocus(ControlKey control) override;
    void AddItem(ControlKey control, std::string_view item) override;
    TwipSize WindowSize() const override;
    TwipSize ScreenSize() const override;
    void MoveWindow(int left, int top) override;
    void Close() override;
    void Show() override;
    void Bind(Ctl control, Handler handler) override;

    // What a slider sets, for screen readers: its quantity's name with its unit and its scale.
    // A slider whose quantity follows a check box has a second one for the box checked.
    void DescribeSlider(Ctl slider, const SliderQuantity& quantity);
    void DescribeSlider(Ctl slider, const SliderQuantity& unchecked, Ctl modeSwitch,
                        const SliderQuantity& checked);

    // How long the results must stay unchanged before they are announced: a drag, or a key
    // held down, is heard once, when it settles, after the screen reader has said the new value.
    // Milliseconds.
    static constexpr int kSettleMs = 700;

    // The top-level widget, Form1.
    QWidget* Form() const { return FormWidget.get(); }
    // The widget of a control; its objectName is the control's name ("Text6(2)").
    QWidget* Widget(ControlKey control) const;

  private:
    // What a control's widget is, as the table built it: a text box is a MultiLineBox or a
    // QLineEdit by its row's multi-line column.
    enum class WidgetKind {
        Form,
        Frame,
        Label,
        MultiLineBox,
        LineBox,
        Slider,
        CheckBox,
        ComboBox,
        Button
    };

    struct Colours {
        Colour Back;
        Colour Text;
    };

    // A control's widget, its kind, and the colours written to it last, if any were.
    struct Member {
        QWidget* Widget = nullptr;
        WidgetKind Kind = WidgetKind::Form;
        std::optional<Colours> Written{};
    };

    // Where the window was put: twice the centre of the whole window, frame included, in
    // pixels of the virtual desktop, and the size it had then. The desktop's frame is known only
    // once the window is mapped; a window whose frame turns out another size is placed again
    // round the same centre.
    struct Placement {
        QPoint DoubleCentre;
        QSize Size;
    };

    // The echo level, the verdict and the moon-beam warning of every band, and the warning
    // line's, as shown: what an announcement compares.
    struct Results {
        std::array<QString, kMaxMembers> Echo;
        std::array<QString, kMaxMembers> Verdict;
        std::array<bool, kMaxMembers> Warned{};
        bool LineWarned = false;
    };

    void Build();
    Member Create(const LayoutEntry& entry, QWidget* parent);
    void Notify(Ctl control);
    Results Shown() const;
    void AnnounceResults();
    void ShowWarningInDescription(ControlKey control);
    void ApplyColours(ControlKey control);
    void FollowDesktopPalette();
    void Place();
    void FrameKnown();
    Member& MemberAt(ControlKey control);
    const Member& MemberAt(ControlKey control) const;

    std::unique_ptr<QWidget> FormWidget;
    QWidget* FirstInTabOrder = nullptr;
    std::array<std::array<Member, kMaxMembers>, kNameCount> Members{};
    std::array<Handler, kNameCount> Handlers;
    std::optional<Placement> Placed;

    // Announcing what a change did: the results before the first of a run of changes, the
    // control the run began on, and the timer that ends the run.
    int NotifyDepth = 0;
    bool Changing = false;
    Results Before;
    QWidget* ChangedControl = nullptr;
    QTimer* Settle = nullptr;
};

}  // namespace corvatel
