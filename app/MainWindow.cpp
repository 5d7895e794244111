// The MainWindow: the menu bar and the 25 controls of the control table, raising window
// events for the dispatch, and the planner's progress display.
#include "app/MainWindow.h"

#include "app/ControlFont.h"
#include "app/ControlStyle.h"
#include "app/ControlTable.h"
#include "app/PlayImage.h"
#include "app/QtText.h"
#include "app/WindowFrame.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace yammle {

namespace {

// A control's numeric id is its slot in the controls array, so it must stay below 31;
// buildControls stores through an unchecked [].
size_t indexOf(ControlId id) {
    return static_cast<size_t>(id);
}
size_t indexOf(MenuId id) {
    return static_cast<size_t>(id);
}

// A null picture falls back to the row's caption, so the button is usable even when decoding
// failed.
QWidget* createPlayButton(const ControlRow& row, const QPixmap& playImage, QWidget* parent) {
    auto* button = new QPushButton(parent);
    if (playImage.isNull()) {
        button->setText(QString::fromUtf8(row.caption));
    } else {
        button->setIcon(QIcon(playImage));
        // Qt would otherwise draw the icon at the style's own default size instead of 100 × 80.
        button->setIconSize(QSize(PLAY_IMAGE_WIDTH, PLAY_IMAGE_HEIGHT));
    }
    return button;
}

QWidget* createSlider(const ControlRow& row, QWidget* parent) {
    // A vertical QSlider has its minimum at the bottom, so its maximum is at the top.
    auto* slider = new QSlider(
        row.kind == ControlKind::VerticalSlider ? Qt::Vertical : Qt::Horizontal, parent);
    // The range has to come before the value: a new QSlider runs from 0 to 99, so a start value of
    // 5000 set first would be cut to 99.
    slider->setRange(row.minimum, row.maximum);
    slider->setValue(row.startValue);
    return slider;
}

QWidget* createLabel(const ControlRow& row, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(row.caption), parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

QWidget* createProgressBar(const ControlRow& row, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    // As with the sliders, range first: a QProgressBar ignores a value outside its current range,
    // which starts as 0 to 100.
    bar->setRange(row.minimum, row.maximum);
    bar->setValue(row.startValue);
    bar->setTextVisible(false);
    return bar;
}

// buildControls uses the result without a null check, so every kind that occurs in the control
// table needs its own case here.
QWidget* createControl(const ControlRow& row, const QPixmap& playImage, QWidget* parent) {
    const QString caption = QString::fromUtf8(row.caption);
    switch (row.kind) {
    case ControlKind::PlayButton:
        return createPlayButton(row, playImage, parent);
    case ControlKind::VerticalSlider:
    case ControlKind::HorizontalSlider:
        return createSlider(row, parent);
    case ControlKind::CheckBox:
        return new QCheckBox(caption, parent);
    case ControlKind::GroupFrame:
        return new QGroupBox(caption, parent);
    case ControlKind::Label:
        return createLabel(row, parent);
    case ControlKind::ProgressBar:
        return createProgressBar(row, parent);
    }
    return nullptr;
}

} // namespace

// The event handler is still empty during construction, so nothing the building steps set off
// reaches the dispatch. Centring comes last, once the window has its final size.
MainWindow::MainWindow(const QPixmap& playImage) {
    setWindowTitle(QString::fromUtf8(MAIN_WINDOW_TITLE));
    giveFixedFrame(*this, QSize(MAIN_WINDOW_WIDTH, MAIN_WINDOW_HEIGHT));
    buildMenuBar();
    buildControls(playImage);
    centreOnScreen(*this);
}

// Neighbouring rows with the same title share one menu, so the table must keep a menu's rows
// together: titles A, A, B give two menus, but A, B, A would give three.
void MainWindow::buildMenuBar() {
    QMenu* menu = nullptr;
    for (const MenuItemSpec& item : MAIN_WINDOW_MENU) {
        const QString title = QString::fromUtf8(item.menuTitle);
        if (menu == nullptr || menu->title() != title) {
            menu = menuBar()->addMenu(title);
        }
        // The text after the tab is drawn right-aligned; it registers no shortcut.
        QAction* action = menu->addAction(QString::fromUtf8(item.text));
        const auto number = static_cast<int32_t>(item.id);
        // The number is captured by value because the lambda outlives the loop that builds the
        // menus.
        connect(action, &QAction::triggered, this,
                [this, number] { raiseEvent(EventKind::Menu, number); });
        menuActions[indexOf(item.id)] = action;
    }
}

void MainWindow::buildControls(const QPixmap& playImage) {
    auto* clientArea = new QWidget(this);
    // Child widgets inherit this font, so the controls created below need no font of their own.
    clientArea->setFont(controlFont());
    setCentralWidget(clientArea);
    auto* buttonStyle = new ControlStyle;
    // QWidget::setStyle does not take ownership, so the window owns the one style that all the
    // buttons share.
    buttonStyle->setParent(this);
    for (const ControlRow& row : MAIN_WINDOW_CONTROLS) {
        QWidget* widget = createControl(row, playImage, clientArea);
        // The table's positions are relative to the client area, which lies below the menu bar,
        // not to the window's frame.
        widget->setGeometry(row.x, row.y, row.width, row.height);
        const auto number = static_cast<int32_t>(row.id);
        const auto raiseControlEvent = [this, number] { raiseEvent(EventKind::Control, number); };
        if (auto* slider = qobject_cast<QSlider*>(widget)) {
            // Every step of a drag, key press or track click, and the end of a drag.
            connect(slider, &QSlider::valueChanged, this, raiseControlEvent);
            // The release reports no new value, so a drag can end with two events for the same
            // slider position.
            connect(slider, &QSlider::sliderReleased, this, raiseControlEvent);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // clicked() comes from the user only, after a check box has changed.
            connect(button, &QAbstractButton::clicked, this, raiseControlEvent);
            // Check boxes are QAbstractButtons too, so they get this style as well as the Play
            // button.
            button->setStyle(buttonStyle);
        } else if (qobject_cast<QGroupBox*>(widget) != nullptr) {
            // A frame drawn over the controls it encloses would take their clicks.
            widget->lower();
        }
        // The slot comes from the id and not from the row's position, so rows may be reordered; an
        // id without a row keeps its null pointer.
        controls[indexOf(row.id)] = widget;
    }
}

// The handler runs before this returns, inside the Qt signal or close event that led here. With no
// handler set, as before and after runMainLoop, the event is dropped.
void MainWindow::raiseEvent(EventKind kind, int32_t number) {
    if (eventHandler) {
        eventHandler(WindowEvent{kind, number});
    }
}

// An id beyond the array makes at() throw, while one that has no row in the table gives null.
QWidget* MainWindow::control(ControlId id) const {
    return controls.at(indexOf(id));
}

QAction* MainWindow::menuAction(MenuId id) const {
    return menuActions.at(indexOf(id));
}

// The widget's class decides what is read. Labels, frames and the Play button have no value and
// read as 0, as does an id without a widget, since qobject_cast passes null through.
int32_t MainWindow::controlValue(ControlId id) const {
    QWidget* widget = control(id);
    if (const auto* slider = qobject_cast<const QSlider*>(widget)) {
        return slider->value();
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
        return box->isChecked() ? 1 : 0;
    }
    if (const auto* bar = qobject_cast<const QProgressBar*>(widget)) {
        return bar->value();
    }
    return 0;
}

void MainWindow::setControlValue(ControlId id, int32_t value) {
    QWidget* widget = control(id);
    // With its signals blocked the widget changes without raising a control event, so a value set
    // by the program is not handled as a user's change. Callers that want the setting command to
    // run, such as moveControl, dispatch the event themselves.
    const QSignalBlocker noEvent(widget);
    if (auto* slider = qobject_cast<QSlider*>(widget)) {
        // A slider moves an out-of-range value to its nearest end, so controlValue may then return
        // something other than what was passed in.
        slider->setValue(value);
    } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        box->setChecked(value != 0);
    } else if (auto* bar = qobject_cast<QProgressBar*>(widget)) {
        bar->setValue(value);
    }
}

void MainWindow::showAttempt(int32_t attempt) {
    setControlValue(ControlId::ProgressBar, attempt);
}

void MainWindow::showCriteria(CriteriaStatus status) {
    // The unchecked cast relies on the control table giving StatusLabel the Label kind.
    auto* label = static_cast<QLabel*>(control(ControlId::StatusLabel));
    label->setText(QString(status == CriteriaStatus::Unmet ? CANNOT_MEET_CRITERIA_TEXT : ""));
    // Painted at once: after the 20000th attempt the planner handles no more events.
    label->repaint();
}

void MainWindow::showDuration(int32_t durationMs) {
    setControlValue(ControlId::DurationSlider, durationMs);
    // Painted at once, without waiting for the planner to return to the event loop.
    control(ControlId::DurationSlider)->repaint();
}

void MainWindow::betweenAttempts() {
    // This runs nested inside the planner's call, so handlers of timers or other pending events
    // execute while the sequence is still being planned.
    QCoreApplication::processEvents();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // An accepted close event would hide the window; ignoring it leaves the decision to the
    // handler. The 0 is a filler, as a close request belongs to no control or menu item.
    event->ignore();
    raiseEvent(EventKind::CloseRequest, 0);
}

} // namespace yammle
