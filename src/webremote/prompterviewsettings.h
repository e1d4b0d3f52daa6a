#pragma once

#include <QTimer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class Prefs;
class WebRemoteBridge;

// The settings' section for the prompter view a streaming program shows: the
// switch, the port, a short how-to, and while on, the address with "Copy" and
// "New pairing code".
class PrompterViewSettings : public QWidget {
    Q_OBJECT
public:
    PrompterViewSettings(Prefs &prefs, WebRemoteBridge &bridge, QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(PrompterViewSettings)

    [[nodiscard]] QCheckBox *viewSwitch() const { return switch_; }
    [[nodiscard]] QLabel *address() const { return address_; }
    [[nodiscard]] QLabel *problem() const { return problem_; }
    [[nodiscard]] QPushButton *copyButton() const { return copy_; }

    // How long "Copy" says "Copied" after a click.
    static constexpr int copiedMs = 2000;

private:
    void refresh();

    Prefs &prefs_;
    WebRemoteBridge &bridge_;
    QCheckBox *switch_;
    QSpinBox *port_;
    QLabel *problem_;
    QWidget *on_;
    QLabel *address_;
    QLabel *viewers_;
    QPushButton *copy_;
    QPushButton *newCode_;
    QTimer copied_;
};
