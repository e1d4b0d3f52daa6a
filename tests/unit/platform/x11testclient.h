#pragma once

#include <QByteArray>
#include <QString>

#include <QList>

#include <memory>
#include <optional>

#include <xcb/xcb.h>

// A second X client for tests: it holds key grabs or selections of its own,
// as another application would, and reads window properties.
class X11TestClient {
public:
    X11TestClient();
    ~X11TestClient();
    X11TestClient(const X11TestClient &) = delete;
    X11TestClient &operator=(const X11TestClient &) = delete;

    [[nodiscard]] bool isValid() const { return connection_ != nullptr; }
    // Grabs the key at an XKB position with Control+Alt (Mod1), as another
    // application holding that combination would.
    [[nodiscard]] bool grabControlAlt(const QString &xkbKeyName);
    // The same with any modifier mask (0: the plain key, as clickers send it).
    [[nodiscard]] bool grabKey(const QString &xkbKeyName, uint16_t modifiers);
    // Takes ownership of a selection (for example "_NET_WM_CM_S0").
    void ownSelection(const QByteArray &name);
    [[nodiscard]] QList<QByteArray> atomListProperty(xcb_window_t window, const QByteArray &name);
    [[nodiscard]] std::optional<quint32> cardinalProperty(xcb_window_t window,
                                                          const QByteArray &name);

private:
    [[nodiscard]] xcb_atom_t atom(const QByteArray &name);
    [[nodiscard]] QByteArray atomName(xcb_atom_t atom);

    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_window_t owner_ = XCB_WINDOW_NONE;
};
