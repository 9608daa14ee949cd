// Holds one of the program's windows: created the first time it is shown or its list is
// read, kept while it lives (hidden or shown), created afresh once it has been destroyed.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace ui {

// Shows a modeless window and brings it to the front.
inline void showInFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

// The window type needs to be complete only where the window is created or reached.
template <typename Window> class WindowHolder {
public:
    explicit WindowHolder(std::function<Window*()> create) : create_(std::move(create)) {}
    ~WindowHolder() { delete window_.data(); }
    WindowHolder(const WindowHolder&) = delete;
    WindowHolder& operator=(const WindowHolder&) = delete;

    // The window, created hidden if it does not exist.
    Window& get() {
        if (!window_)
            window_ = create_();
        return *static_cast<Window*>(window_.data());
    }
    // The window while it exists, else null; never creates it.
    Window* find() const { return static_cast<Window*>(window_.data()); }
    // Creates the window if needed, shows it and brings it to the front, modeless.
    Window& show() {
        Window& w = get();
        showInFront(w);
        return w;
    }
    bool exists() const { return !window_.isNull(); }
    void close() {
        if (window_)
            window_->close();
    }
    // Lets go of the window, which is deleted once the event in hand is done; the next get()
    // creates a fresh one.
    void discard() {
        if (QWidget* window = window_.data()) {
            window_.clear();
            window->deleteLater();
        }
    }

private:
    std::function<Window*()> create_;
    QPointer<QWidget> window_;
};

} // namespace ui
