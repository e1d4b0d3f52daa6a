#pragma once

#include <QObject>
#include <QString>

#include "settingsstore.h"

// Every setting of the application. Each property is read once at start and
// written back under its own name every time it is set.
class Prefs : public QObject {
    Q_OBJECT
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY speedChanged)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(double panelWidth READ panelWidth WRITE setPanelWidth NOTIFY panelWidthChanged)
    Q_PROPERTY(double panelLines READ panelLines WRITE setPanelLines NOTIFY panelLinesChanged)
    Q_PROPERTY(bool voice READ voice WRITE setVoice NOTIFY voiceChanged)
    Q_PROPERTY(bool hideFromCapture READ hideFromCapture WRITE setHideFromCapture NOTIFY
                   hideFromCaptureChanged)
    Q_PROPERTY(bool pauseOnHover READ pauseOnHover WRITE setPauseOnHover NOTIFY pauseOnHoverChanged)
    Q_PROPERTY(bool countdown READ countdown WRITE setCountdown NOTIFY countdownChanged)
    Q_PROPERTY(bool mirror READ mirror WRITE setMirror NOTIFY mirrorChanged)
    Q_PROPERTY(bool follow READ follow WRITE setFollow NOTIFY followChanged)
    Q_PROPERTY(QString textHex READ textHex WRITE setTextHex NOTIFY textHexChanged)
    Q_PROPERTY(QString backHex READ backHex WRITE setBackHex NOTIFY backHexChanged)
    Q_PROPERTY(QString litHex READ litHex WRITE setLitHex NOTIFY litHexChanged)
    Q_PROPERTY(double lineSpacing READ lineSpacing WRITE setLineSpacing NOTIFY lineSpacingChanged)
    Q_PROPERTY(bool alignLeft READ alignLeft WRITE setAlignLeft NOTIFY alignLeftChanged)
    Q_PROPERTY(double lineHeight READ lineHeight NOTIFY lineHeightChanged)
    Q_PROPERTY(bool remote READ remote WRITE setRemote NOTIFY remoteChanged)
    Q_PROPERTY(double remotePort READ remotePort WRITE setRemotePort NOTIFY remotePortChanged)
    Q_PROPERTY(QString remoteToken READ remoteToken WRITE setRemoteToken NOTIFY remoteTokenChanged)

public:
    static constexpr const char *defaultTextHex = "#FFFFFF";
    static constexpr const char *defaultBackHex = "#000000";
    static constexpr const char *defaultLitHex = "#FFC83D";
    // The phone remote's port when none is set: fixed, so a paired phone finds it again.
    static constexpr double defaultRemotePort = 38417;

    // The store must outlive the object. `phone` only changes the default letter size.
    explicit Prefs(SettingsStore &store, bool phone = false, QObject *parent = nullptr);
    Q_DISABLE_COPY_MOVE(Prefs)

    [[nodiscard]] double speed() const { return speed_; }
    [[nodiscard]] double fontSize() const { return fontSize_; }
    [[nodiscard]] double panelWidth() const { return panelWidth_; }
    [[nodiscard]] double panelLines() const { return panelLines_; }
    [[nodiscard]] bool voice() const { return voice_; }
    [[nodiscard]] bool hideFromCapture() const { return hideFromCapture_; }
    [[nodiscard]] bool pauseOnHover() const { return pauseOnHover_; }
    [[nodiscard]] bool countdown() const { return countdown_; }
    [[nodiscard]] bool mirror() const { return mirror_; }
    [[nodiscard]] bool follow() const { return follow_; }
    [[nodiscard]] QString textHex() const { return textHex_; }
    [[nodiscard]] QString backHex() const { return backHex_; }
    [[nodiscard]] QString litHex() const { return litHex_; }
    [[nodiscard]] double lineSpacing() const { return lineSpacing_; }
    [[nodiscard]] bool alignLeft() const { return alignLeft_; }
    // The phone remote: on or off, its port, and the pairing code phones must present.
    [[nodiscard]] bool remote() const { return remote_; }
    [[nodiscard]] double remotePort() const { return remotePort_; }
    [[nodiscard]] QString remoteToken() const { return remoteToken_; }

    // Height of one prompter line in points: fontSize × (1.2 + the extra spacing).
    [[nodiscard]] double lineHeight() const { return lineHeightFor(fontSize_, lineSpacing_); }
    [[nodiscard]] static double lineHeightFor(double fontSize, double lineSpacing);
    // The extra space between lines, in letter sizes: 0.1 at single spacing up to 1.4 at double.
    [[nodiscard]] static double extraSpacingFactor(double lineSpacing);

    void setSpeed(double v);
    void setFontSize(double v);
    void setPanelWidth(double v);
    void setPanelLines(double v);
    void setVoice(bool v);
    void setHideFromCapture(bool v);
    void setPauseOnHover(bool v);
    void setCountdown(bool v);
    void setMirror(bool v);
    void setFollow(bool v);
    void setTextHex(const QString &v);
    void setBackHex(const QString &v);
    void setLitHex(const QString &v);
    void setLineSpacing(double v);
    void setAlignLeft(bool v);
    void setRemote(bool v);
    void setRemotePort(double v);
    void setRemoteToken(const QString &v);

    void resetColours();

Q_SIGNALS:
    void speedChanged();
    void fontSizeChanged();
    void panelWidthChanged();
    void panelLinesChanged();
    void voiceChanged();
    void hideFromCaptureChanged();
    void pauseOnHoverChanged();
    void countdownChanged();
    void mirrorChanged();
    void followChanged();
    void textHexChanged();
    void backHexChanged();
    void litHexChanged();
    void lineSpacingChanged();
    void alignLeftChanged();
    void lineHeightChanged();
    void remoteChanged();
    void remotePortChanged();
    void remoteTokenChanged();

private:
    SettingsStore &d_;
    double speed_;
    double fontSize_;
    double panelWidth_;
    double panelLines_;
    bool voice_;
    bool hideFromCapture_;
    bool pauseOnHover_;
    bool countdown_;
    bool mirror_;
    bool follow_;
    QString textHex_;
    QString backHex_;
    QString litHex_;
    double lineSpacing_;
    bool alignLeft_;
    bool remote_;
    double remotePort_;
    QString remoteToken_;
};
