#pragma once
// 文章から日付を探す…: a window of its own, where a text is pasted or a file opened, and every date
// in it is found as nurukata-convert --scan finds them (model/scan.h). The list beside the text
// gives where each date stands (line:column, as --scan counts them), the date as written, its
// conversion and a mark on errors; in the text each date found is marked, the errors in a colour
// of their own. A click on a mark selects its row, a row chosen shows its date in the text, and a
// double-click or Enter on a row opens that day's page in the main window, as the search field
// opens it. Buttons copy the text annotated as --annotate writes it, save it, and save the list as
// the CSV that --scan writes, with a byte-order mark for Excel as the user chooses.
//
// A file is opened, or dropped on the text, in the encoding it is in (files/encoding.h): told from
// its bytes, or the one chosen beside the buttons, which reads the file again when it changes;
// the window says which it read. The annotated text is saved in that encoding: the file's own
// bytes with the annotations inserted, while the text is as it was read.
//
// Tab and Shift+Tab go from the text to the list and the buttons and back (a tab is not typed
// into the text); Esc closes the window. It opens where it was last left, within the screen's
// available area, takes any size, and lays its parts out for the size it has.
//
// The text is scanned in slices, each a few milliseconds long, between which the window goes on
// taking input and painting: a text of ten thousand lines is listed as it is scanned, with its
// progress, and an edit starts the scan again.

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QBoxLayout;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;

namespace nurukata::ui {

class Settings;

class TextScanWindow : public QWidget {
    Q_OBJECT
public:
    // Its place and size, and the CSV choice, are kept in `settings`.
    explicit TextScanWindow(Settings& settings, QWidget* parent = nullptr);
    ~TextScanWindow() override;

    // Puts a text in the window, as pasting it over all there was does, and scans it.
    void setText(const QString& text);
    // Puts the text of a file in the window, read in the encoding chosen, or told from its bytes.
    // Returns: why it could not be, the window's text unchanged: a file that cannot be read, that is
    // not a regular file, or whose encoding cannot be told.
    std::optional<QString> openFile(const QString& path);
    // While a scan is in its slices.
    bool isScanning() const;

    // The text with each date's other date inserted after it, as --annotate writes it.
    std::string annotatedText() const;
    // The list as --scan --format csv writes it, with --bom when `byteOrderMark`.
    std::string csv(bool byteOrderMark = false) const;
    // The annotated text as it is saved: in the encoding of the file it was opened from (its own
    // bytes, annotations inserted, while the text is as it was read), or UTF-8 for a text pasted.
    std::string annotatedFile() const;

    // Shows the window over the others, with the keyboard, also from the task bar where it was
    // minimized.
    void bringUp();
    // Keeps its place and size for the next run.
    void keepPlace();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

signals:
    // A row was chosen: the text that the search field reads as its date.
    void dateChosen(const QString& text);
    // The whole text has been scanned.
    void scanned();

private:
    class Found;
    class Marks;
    class TextArea;
    struct Opened;
    void createParts();
    void createKeys();
    // A size and place for the window within the available area of the screen it opens on: where
    // it was last left, or by default as large as a long list needs, over the main window.
    void placeOnScreen();
    // The text beside the list, or above it in a narrow window; the buttons in a row, or one
    // under another.
    void arrangeParts();
    void restart();
    void scanSlice();
    void showProgress();
    void selectRowAtCursor();
    void showRowInText();
    void chooseRow(int row);
    void openFileChosen();
    void openAndTell(const QString& path);
    void copyAnnotated();
    void saveCsvChosen();
    void saveAnnotatedChosen();
    void encodingChosen();
    // Writes `bytes` to a file chosen in a dialog that offers `offered`; a failure is told, `failed`
    // its first line.
    void saveChosen(const QString& title, const QString& offered, const QString& filter, const std::string& bytes, const QString& failed);
    void saveTo(const QString& path, const std::string& bytes, const QString& failed);
    // Puts the text of a file's bytes, read in the encoding of files::allEncodings at `encoding`, or
    // told from them (nothing, or -1).
    std::optional<QString> read(const QString& path, QByteArray bytes, std::optional<int> encoding);
    void showEncodingRead();

    Settings& settings_;
    TextArea* text_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QTableView* list_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* saveAnnotatedButton_ = nullptr;
    QComboBox* encoding_ = nullptr;  // 自動判別, or the encoding to read files in
    QLabel* encodingRead_ = nullptr;
    QBoxLayout* fileRow_ = nullptr;    // the file's: open, and the encoding
    QBoxLayout* actionRow_ = nullptr;  // copy, save the annotated text, save the list
    QBoxLayout* buttonRow_ = nullptr;  // the two rows
    QBoxLayout* bottomRow_ = nullptr;  // those, then the summary and the progress
    QTimer* edited_ = nullptr;  // an edit's scan starts when typing pauses
    std::unique_ptr<Found> found_;
    Marks* marks_ = nullptr;
    bool marking_ = false;    // the marks are changing the text's formats, not its text
    bool following_ = false;  // the cursor and the selection follow each other, once
    QString folder_;          // where the last file was opened or saved
    std::unique_ptr<Opened> opened_;  // the file the text was read from; none for a text pasted
};

}  // namespace nurukata::ui
