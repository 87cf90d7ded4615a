// The built program, run as a user runs it from a shell on a machine without a display.

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/TestServer.h"
#include "tests/support/AddressSpace.h"
#include "twinscope/Version.h"

namespace twinscope {
namespace {

struct Outcome {
    int status = -1;
    QString out;
    QStringList errorLines;
    QByteArray outBytes;
};

// The command run with the input on its standard input.
Outcome RunCommand(const QString& command, const QStringList& arguments,
                   const QByteArray& input = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(command, arguments);
    program.write(input);
    program.closeWriteChannel();
    if (!program.waitForFinished(120000)) return {};
    const QByteArray out = program.readAllStandardOutput();
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(out),
            QString::fromUtf8(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts), out};
}

Outcome RunProgram(const QStringList& arguments, const QByteArray& input = {}) {
    return RunCommand(TWINSCOPE_PROGRAM, arguments, input);
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The texts an SVG picture draws.
QStringList SvgTexts(const QString& path) {
    QStringList texts;
    const QRegularExpression text(">([^<>]*)</text>");
    for (const auto& m : text.globalMatch(QString::fromUtf8(FileBytes(path))))
        texts << m.captured(1);
    return texts;
}

// The program's own lines on standard error (Qt may add warnings of its own).
QStringList ProgramErrors(const Outcome& o) {
    return o.errorLines.filter(QRegularExpression("^twinscope: "));
}

// What the program refused or warned of, without the line that says what it read of a file.
QStringList ProgramRefusals(const Outcome& o) {
    QStringList lines = ProgramErrors(o);
    lines.removeIf([](const QString& line) { return line.contains(QRegularExpression(" rows? read")); });
    return lines;
}

// Pixels that match in the middle of the plot, away from the axes, the labels and the legend.
template <typename Match>
int PlotPixels(const QImage& image, Match match) {
    int count = 0;
    for (int y = image.height() / 10; y < image.height() * 3 / 4; ++y) {
        for (int x = image.width() / 4; x < image.width() * 85 / 100; ++x) {
            if (match(image.pixelColor(x, y))) ++count;
        }
    }
    return count;
}

// Pixels of the series' red. With the grid on the °C scale nothing else there is red.
int SeriesPixels(const QImage& image) {
    return PlotPixels(image,
                      [](QColor c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; });
}

// Pixels of another line's colour, give or take the anti-aliasing.
int LinePixels(const QImage& image, QColor line) {
    const auto near = [](int a, int b) { return std::abs(a - b) < 50; };
    return PlotPixels(image, [&](QColor c) {
        return near(c.red(), line.red()) && near(c.green(), line.green()) &&
               near(c.blue(), line.blue());
    });
}

// The second line of readings takes the first colour of the chart's palette, the third the next.
const QColor kSecondLine(0x44, 0x66, 0xA3);
const QColor kThirdLine(0xF3, 0x9C, 0x35);

TEST(Program, RendersAPngWithoutADisplay) {
    QTemporaryDir dir;
    const QString file = dir.filePath("chart.png");
    const Outcome shown = RunProgram({"--render", file, "--min", "300", "--max", "500", "--size",
                                      "800x450", "--grid-on-celsius"});
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(ProgramErrors(shown), QStringList());
    const QImage image(file);
    EXPECT_EQ(image.size(), QSize(800, 450));
    EXPECT_GT(SeriesPixels(image), 300);

    // The stored readings lie above 100 °F: the window's first plot shows none of them.
    const Outcome empty = RunProgram(
        {"--render", file, "--size", "800x450", "--grid-on-celsius", "--canvas", "TChartCanvas3D"});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(SeriesPixels(QImage(file)), 0);
}

TEST(Program, RendersAnSvgWhoseSeriesIsOneLine) {
    QTemporaryDir dir;
    const QString file = dir.filePath("chart.svg");
    ASSERT_EQ(RunProgram({"--render", file, "--min", "300", "--max", "500", "--begin", "2024-07-20",
                          "--end", "2024-09-30"})
                  .status,
              0);
    QFile svg(file);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(text.contains("viewBox=\"0 0 965 518\""));
    // The 25 stored points, all within the dates, are drawn as 24 segments in a row, each
    // starting where the one before ends.
    const QRegularExpression segment(
        R"(<polyline[^>]*points="([-\d.]+,[-\d.]+) ([-\d.]+,[-\d.]+) ")");
    int run = 0;
    int longest = 0;
    QString end;
    for (const auto& m : segment.globalMatch(text)) {
        run = m.captured(1) == end ? run + 1 : 1;
        end = m.captured(2);
        longest = std::max(longest, run);
    }
    EXPECT_EQ(longest, 24);
}

// The readout at 15 August 2024 and 400 °F: the stored point of 13 August in both units in the
// box, and the badges over the axes' labels, the dates' at the point, the °F and °C ones at
// the cursor's height to a tenth.
TEST(Program, RendersTheReadoutAtTheCursor) {
    QTemporaryDir dir;
    const QString file = dir.filePath("chart.svg");
    const QStringList plot{"--render", file,      "--min",      "300",   "--max",
                           "500",      "--begin", "2024-07-20", "--end", "2024-09-30"};
    ASSERT_EQ(RunProgram(plot + QStringList{"--cursor", "2024-08-15,400"}).status, 0);
    const QStringList texts = SvgTexts(file);
    EXPECT_TRUE(texts.contains("seriesActualData: 486.147 °F · 252.304 °C"))
        << texts.join("|").toStdString();
    EXPECT_EQ(texts.filter(QRegularExpression(" · day of the year 226$")).size(), 1);
    for (const char* badge : {"399.7", "204.3", "226"})
        EXPECT_TRUE(texts.contains(badge)) << badge;

    // Without a cursor, or at a date the plot does not show, there is no readout.
    for (const char* cursor : {"", "2025-01-01"}) {
        QStringList arguments = plot;
        if (*cursor) arguments << "--cursor" << cursor;
        ASSERT_EQ(RunProgram(arguments).status, 0);
        EXPECT_TRUE(SvgTexts(file).filter(QRegularExpression("day of the year \\d+$")).isEmpty())
            << cursor;
    }
}

#define SEATTLE TWINSCOPE_SOURCE_DIR "/docs/seattle-2015.csv"
constexpr const char* kSeattle = SEATTLE;
constexpr const char* kSeattleNote =
    "twinscope: " SEATTLE
    ": dates and temperatures in °F: highest temperature (°F) from "
    "2015-01-01 to 2015-12-31, 365 rows read";

TEST(Program, RendersAYearOfRealDailyReadings) {
    // Seattle's highest temperature of each day of 2015 (NOAA), in °F.
    QTemporaryDir dir;
    const QString file = dir.filePath("year.png");
    const Outcome o = RunProgram({"--data", TWINSCOPE_SOURCE_DIR "/docs/seattle-2015.csv",
                                  "--render", file, "--min", "20", "--max", "100", "--begin",
                                  "2015-01-01", "--end", "2015-12-31", "--grid-on-celsius"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(ProgramErrors(o), QStringList{kSeattleNote});
    EXPECT_GT(SeriesPixels(QImage(file)), 2000);
}

// Without limits the chart opens on the readings: all of 2015, whatever the stored dates.
TEST(Program, OpensOnTheWholeFileWhenNoLimitsAreGiven) {
    QTemporaryDir dir;
    const QString file = dir.filePath("year.png");
    const Outcome o = RunProgram({"--data", kSeattle, "--render", file, "--grid-on-celsius"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(ProgramErrors(o), QStringList{kSeattleNote});
    EXPECT_GT(SeriesPixels(QImage(file)), 2000);

    // Limits that are given still win: a week in July shows a few days of the line.
    const Outcome week = RunProgram({"--data", kSeattle, "--render", file, "--grid-on-celsius",
                                     "--begin", "2015-07-01", "--end", "2015-07-08"});
    EXPECT_EQ(week.status, 0);
    const int weekPixels = SeriesPixels(QImage(file));
    EXPECT_GT(weekPixels, 100);
    EXPECT_LT(weekPixels, 2000);

    // Readings across a new year take the day scale that reads across it by themselves.
    const QString svg = dir.filePath("winter.svg");
    const Outcome winter =
        RunProgram({"--data", "-", "--render", svg},
                   "2014-12-30,40\n2014-12-31,41\n2015-01-01,38\n2015-01-02,35\n");
    EXPECT_EQ(winter.status, 0);
    EXPECT_EQ(ProgramErrors(winter),
              QStringList{"twinscope: standard input: dates and temperatures in °F: standard input "
                          "from 2014-12-30 to 2015-01-02, 4 rows read"});
    const QStringList texts = SvgTexts(svg);
    for (const char* label : {"day of the year", "364", "365", "1", "2", "35", "41", "2.5"})
        EXPECT_TRUE(texts.contains(label)) << label;
}

// Two years with none between them, laid over each other: months below, the years listed, the
// year without readings said.
TEST(Program, OverlaysTheYearsOfAFileAgainstTheMonths) {
    QByteArray input;
    for (const int year : {2019, 2021}) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 28; ++day)
                input += QString("%1-%2-%3,%4\n")
                             .arg(year)
                             .arg(month, 2, 10, QChar('0'))
                             .arg(day, 2, 10, QChar('0'))
                             .arg(40 + month)
                             .toUtf8();
        }
    }
    QTemporaryDir dir;
    const QString svg = dir.filePath("years.svg");
    const Outcome o = RunProgram(
        {"--data", "-", "--overlay-years", "--leap-day", "skip", "--render", svg}, input);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(ProgramRefusals(o),
              QStringList{"twinscope: no readings in 2020: that year is left out"});
    const QStringList texts = SvgTexts(svg);
    for (const char* label : {"Jan", "Jun", "Dec", "2019", "2021", "mean", "record high",
                              "10th to 90th percentile", "day of the year", "350"})
        EXPECT_TRUE(texts.contains(label)) << label;
    EXPECT_FALSE(texts.contains("2020"));
}

// Readings from October to March: the day scale reads up to the end of 2014 and on from 1.
TEST(Program, AWrappingDayScalePlotsReadingsAcrossANewYear) {
    QTemporaryDir dir;
    const QString file = dir.filePath("winter.svg");
    const Outcome o = RunProgram({"--data", TWINSCOPE_SOURCE_DIR "/docs/seattle-2015.csv",
                                  "--render", file, "--wrap-day-scale", "--begin", "2014-10-01",
                                  "--end", "2015-03-31", "--min", "0", "--max", "110"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(ProgramErrors(o), QStringList{kSeattleNote});
    const QStringList texts = SvgTexts(file);
    for (const char* label : {"day of the year", "300", "360", "1", "60"})
        EXPECT_TRUE(texts.contains(label)) << label;
}

struct SampleCase {
    const char* name;
    QStringList arguments;          // "DIR": a fresh folder
    QStringList notes;              // what the program says on standard error
    std::vector<QColor> moreLines;  // the colours of the lines after the red one
};

#define SAMPLES TWINSCOPE_SOURCE_DIR "/docs/samples/"

const SampleCase kSamples[] = {
    // Seattle-Tacoma's daily highest (real) and lowest temperatures of early 2015.
    {"GhcnDaily",
     {"--data", SAMPLES "ghcn-USW00024233-2015.csv", "--min", "0", "--max", "80", "--begin",
      "2015-01-01", "--end", "2015-03-31"},
     {"twinscope: " SAMPLES
      "ghcn-USW00024233-2015.csv: GHCN-Daily by-station CSV, station USW00024233: TMAX, TMIN "
      "from 2015-01-01 to 2015-03-31, 270 rows read; left out 2 missing values and 1 value with "
      "a quality flag"},
     {kSecondLine}},
    {"MeteostatDailyGzipCompressed",
     {"--data", SAMPLES "meteostat-72793-2015.csv.gz", "--min", "30", "--max", "100", "--begin",
      "2015-04-01", "--end", "2015-06-30"},
     {"twinscope: " SAMPLES "meteostat-72793-2015.csv.gz: Meteostat CSV: tavg, tmin, tmax from "
      "2015-04-01 to 2015-06-30, 91 rows read; left out 2 missing values"},
     {kSecondLine, kThirdLine}},
    // Meteostat's per-year bulk file: the date in parts, a column of sources after each value.
    {"MeteostatPerYearDaily",
     {"--data", SAMPLES "meteostat-72793-2015-daily.csv.gz", "--min", "0", "--max", "110",
      "--begin", "2015-07-01", "--end", "2015-09-30"},
     {"twinscope: " SAMPLES "meteostat-72793-2015-daily.csv.gz: Meteostat CSV: temp, tmin, tmax "
      "from 2015-01-01 to 2015-12-31, 365 rows read; left out 3 missing values"},
     {kSecondLine, kThirdLine}},
    {"SpreadsheetColumnsByNameInCelsius",
     {"--data", SAMPLES "garden-log-2015.csv", "--column", "high", "--column", "low", "--unit", "C",
      "--min", "40", "--max", "110", "--begin", "2015-07-01", "--end", "2015-09-30"},
     {"twinscope: " SAMPLES "garden-log-2015.csv: CSV with named columns in °C: high, low from "
      "2015-07-01 to 2015-09-30, 92 rows read"},
     {kSecondLine}},
    // Climate Data Online's daily summaries of two stations, in standard units, opened on them.
    {"NoaaDailySummariesOfTwoStations",
     {"--data", SAMPLES "noaa-cdo-daily-2015.csv"},
     {"twinscope: " SAMPLES "noaa-cdo-daily-2015.csv: NOAA daily summaries in °F (standard "
      "units; --unit C reads metric ones), stations SEATTLE TACOMA INTERNATIONAL AIRPORT, WA US, "
      "PORTLAND INTERNATIONAL AIRPORT, OR US: TMAX, TMIN from 2015-01-01 to 2015-03-31, 180 rows "
      "read; left out 2 missing values"},
     {kSecondLine, kThirdLine}},
    {"GhcnDailyStationCsvOfTheAccessFolder",
     {"--data", SAMPLES "ghcn-access-USW00024233-2015.csv"},
     {"twinscope: " SAMPLES "ghcn-access-USW00024233-2015.csv: GHCN-Daily station CSV, station "
      "SEATTLE TACOMA INTERNATIONAL AIRPORT, WA US: TMAX, TMIN from 2015-01-01 to 2015-03-31, 90 "
      "rows read; left out 1 missing value and 1 value with a quality flag"},
     {kSecondLine}},
    // NOAA's fixed-width hourly records: the air temperature and the dew point.
    {"IsdLiteHourly",
     {"--data", SAMPLES "isd-lite-727930-24233-2015"},
     {"twinscope: " SAMPLES "isd-lite-727930-24233-2015: ISD-Lite hourly: air temperature, dew "
      "point from 2015-01-01 to 2015-01-14, 336 rows read; left out 3 missing values"},
     {kSecondLine}},
    // NOAA's pipe-separated hourly files: the air temperature and the dew point, in °C.
    {"GhcnHourly",
     {"--data", SAMPLES "ghcnh-USW00024233-2023.psv"},
     {"twinscope: " SAMPLES "ghcnh-USW00024233-2023.psv: GHCNh hourly, station SEATTLE TACOMA "
      "INTERNATIONAL AIRPORT: temperature, dew_point_temperature from 2023-01-01 to 2023-01-02, "
      "36 rows read; left out 1 missing value and 1 value with a quality flag"},
     {kSecondLine}},
    // Two files at once: each file's lines in the next colours, a line on each file.
    {"SeveralFilesAtOnce",
     {"--data", SAMPLES "ghcn-access-USW00024233-2015.csv", "--data",
      SAMPLES "noaa-cdo-daily-2015.csv"},
     {"twinscope: " SAMPLES "ghcn-access-USW00024233-2015.csv: GHCN-Daily station CSV, station "
      "SEATTLE TACOMA INTERNATIONAL AIRPORT, WA US: TMAX, TMIN from 2015-01-01 to 2015-03-31, 90 "
      "rows read; left out 1 missing value and 1 value with a quality flag",
      "twinscope: " SAMPLES "noaa-cdo-daily-2015.csv: NOAA daily summaries in °F (standard "
      "units; --unit C reads metric ones), stations SEATTLE TACOMA INTERNATIONAL AIRPORT, WA US, "
      "PORTLAND INTERNATIONAL AIRPORT, OR US: TMAX, TMIN from 2015-01-01 to 2015-03-31, 180 rows "
      "read; left out 2 missing values"},
     {kSecondLine, kThirdLine}},
};

class ProgramSampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ProgramSampleTest, RendersEachLineOfTheSampleInItsColour) {
    const SampleCase& c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath("chart.png");
    const Outcome o = RunProgram(c.arguments + QStringList{"--render", file, "--grid-on-celsius"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(ProgramErrors(o), c.notes);
    const QImage image(file);
    EXPECT_GT(SeriesPixels(image), 300);
    for (const QColor& line : c.moreLines)
        EXPECT_GT(LinePixels(image, line), 300) << line.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Program, ProgramSampleTest, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Program, ReadsStandardInputAndWritesStandardOutput) {
    const Outcome o =
        RunProgram({"--data", "-", "--render", "-", "--format", "png", "--min", "30", "--max",
                    "100", "--begin", "2015-04-01", "--end", "2015-06-30", "--grid-on-celsius"},
                   FileBytes(SAMPLES "meteostat-72793-2015.csv.gz"));
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(ProgramErrors(o),
              QStringList{"twinscope: standard input: Meteostat CSV: tavg, tmin, tmax from "
                          "2015-04-01 to 2015-06-30, 91 rows read; left out 2 missing values"});
    const QImage image = QImage::fromData(o.outBytes, "PNG");
    EXPECT_EQ(image.size(), QSize(965, 518));
    EXPECT_GT(SeriesPixels(image), 500);

    const Outcome bad = RunProgram({"--data", "-"}, "2015-01-01,1\n2015-01-02,warm\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(ProgramErrors(bad),
              QStringList{"twinscope: standard input: line 2: 'warm' is not a temperature in °F "
                          "(a number such as 71.5)"});
}

// The program run with its standard error on a pseudo-terminal, as from a terminal's shell: its
// status and the bytes the terminal got there (each line end as "\r\n").
std::pair<int, QByteArray> RunOnTerminal(const QStringList& arguments) {
    int terminal = -1;
    int side = -1;
    if (openpty(&terminal, &side, nullptr, nullptr, nullptr) != 0) return {-1, {}};
    std::vector<QByteArray> bytes{TWINSCOPE_PROGRAM};
    for (const QString& argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    std::vector<QByteArray> variables;
    for (const QString& variable : environment.toStringList())
        variables.push_back(variable.toLocal8Bit());
    const auto pointers = [](std::vector<QByteArray>& texts) {
        std::vector<char*> p;
        for (QByteArray& text : texts)
            p.push_back(text.data());
        p.push_back(nullptr);
        return p;
    };
    std::vector<char*> argv = pointers(bytes);
    std::vector<char*> envp = pointers(variables);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, side, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, terminal);
    posix_spawn_file_actions_addclose(&actions, side);
    pid_t child = -1;
    const int spawned =
        posix_spawn(&child, TWINSCOPE_PROGRAM, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(side);
    QByteArray shown;
    char buffer[4096];
    // Once the program has ended, reading its terminal fails.
    for (ssize_t n = 0; spawned == 0 && (n = read(terminal, buffer, sizeof buffer)) != 0;) {
        if (n > 0) shown.append(buffer, n);
        if (n < 0 && errno != EINTR) break;
    }
    close(terminal);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return {-1, shown};
    return {WEXITSTATUS(status), shown};
}

// A load of more than a step of the progress (4 MiB) into a picture says how far it has come on
// a line of the terminal that each step overwrites and the end clears; on a pipe nothing of it.
TEST(Program, ALongLoadSaysHowFarItHasComeOnATerminalOnly) {
    QTemporaryDir dir;
    const QString data = dir.filePath("log.csv");
    {
        QFile file(data);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray text = "date,temp,note\n";
        const QByteArray note(1000, 'n');
        for (int day = 0; day < 9000; ++day) {
            text += QDate(2000, 1, 1).addDays(day).toString(Qt::ISODate).toUtf8() + "," +
                    QByteArray::number(40 + day % 30) + "," + note + "\n";
        }
        ASSERT_EQ(file.write(text), text.size());
    }
    const QStringList arguments{"--data", data,       "--column",
                                "temp",   "--render", dir.filePath("log.png")};
    const QByteArray note = "twinscope: " + data.toUtf8() +
                            ": CSV with named columns in °F: temp from 2000-01-01 to 2024-08-21, "
                            "9000 rows read\r\n";

    const auto [status, shown] = RunOnTerminal(arguments);
    EXPECT_EQ(status, 0);
    const QRegularExpression step("\\rtwinscope: " + QRegularExpression::escape(data) +
                                  ": (\\d+) % read");
    QList<int> percents;
    for (const auto& m : step.globalMatch(QString::fromUtf8(shown)))
        percents << m.captured(1).toInt();
    EXPECT_EQ(percents.size(), 2) << shown.toStdString();
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_TRUE(shown.contains("% read\r\x1b[K" + note)) << shown.toStdString();

    const Outcome piped = RunProgram(arguments);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(ProgramErrors(piped), QStringList{QString::fromUtf8(note.chopped(2))});
    const QString error = piped.errorLines.join('\n');
    EXPECT_FALSE(error.contains("% read") || error.contains('\r')) << error.toStdString();
}

TEST(Program, WritesAPdfPageOfTheScaledSizeWithItsTitleAsText) {
    QTemporaryDir dir;
    const QString file = dir.filePath("chart.pdf");
    ASSERT_EQ(RunProgram({"--render", file, "--size", "800x600", "--scale", "2", "--title",
                          "Seattle-Tacoma, 2015"})
                  .status,
              0);
    QProcess info;
    info.start("pdfinfo", {file});
    ASSERT_TRUE(info.waitForFinished(60000));
    // 1600 x 1200 pixels at 96 per inch.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(R"(Page size:\s+1200 x 900 pts)")));
    QProcess text;
    text.start("pdftotext", {file, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput())
                    .split('\n')
                    .contains("Seattle-Tacoma, 2015"));
}

TEST(Program, ScalesAPngByTheDevicePixelRatio) {
    QTemporaryDir dir;
    const QString file = dir.filePath("chart.png");
    ASSERT_EQ(RunProgram({"--render", file, "--scale", "1.5"}).status, 0);
    EXPECT_EQ(QImage(file).size(), QSize(1448, 777));
}

struct LegendCase {
    const char* name;
    QStringList arguments;
    QStringList listed;     // texts the legend draws
    QStringList notListed;  // texts it does not
};

#define YEAR TWINSCOPE_SOURCE_DIR "/docs/seattle-2015.csv"

const LegendCase kLegends[] = {
    {"StoredReadingsListTheirValues", {}, {"346.772", "398.761"}, {"seriesActualData"}},
    {"StoredReadingsByName", {"--legend", "series"}, {"seriesActualData"}, {"346.772"}},
    {"AYearOfReadingsByTheNameOfItsColumn",
     {"--data", YEAR},
     {"highest temperature (°F)"},
     {"42.1"}},
    {"AYearOfReadingsByValue", {"--data", YEAR, "--legend", "values"}, {"42.1"}, {}},
    {"NoLegend", {"--data", YEAR, "--legend", "none"}, {}, {"highest temperature (°F)", "42.1"}},
    {"SeveralLinesByName",
     {"--data", SAMPLES "meteostat-72793-2015.csv.gz"},
     {"tavg", "tmin", "tmax"},
     {}},
};

class ProgramLegendTest : public ::testing::TestWithParam<LegendCase> {};

TEST_P(ProgramLegendTest, ListsWhatWasAskedOrWhatFits) {
    const LegendCase& c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath("chart.svg");
    ASSERT_EQ(RunProgram(c.arguments + QStringList{"--render", file}).status, 0);
    const QStringList texts = SvgTexts(file);
    for (const QString& listed : c.listed)
        EXPECT_TRUE(texts.contains(listed)) << listed.toStdString();
    for (const QString& absent : c.notListed)
        EXPECT_FALSE(texts.contains(absent)) << absent.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Program, ProgramLegendTest, ::testing::ValuesIn(kLegends),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    QStringList arguments;  // "DIR": a fresh folder holding bad.csv and a folder taken.png
    int status;
    const char* message;  // "DIR" likewise
};

const RefusalCase kRefusals[] = {
    {"NotANumber",
     {"--render", "DIR/c.png", "--min", "abc"},
     1,
     "twinscope: 'abc' is not a valid floating point value"},
    {"EndNotAfterBegin",
     {"--render", "DIR/c.png", "--begin", "2024-09-01", "--end", "2024-09-01"},
     1,
     "twinscope: date range error"},
    {"DatesInTwoYears",
     {"--render", "DIR/c.svg", "--begin", "2024-09-01", "--end", "2025-01-10"},
     1,
     "twinscope: non-monotonic labels not implemented (--wrap-day-scale numbers the days across "
     "new years)"},
    {"MissingFolder",
     {"--render", "DIR/missing/c.png"},
     1,
     "twinscope: Cannot save the chart as \"DIR/missing/c.png\": the folder \"DIR/missing\" "
     "does not exist"},
    {"TargetIsAFolder",
     {"--render", "DIR/taken.png"},
     1,
     "twinscope: Cannot save the chart as \"DIR/taken.png\": Filename refers to a directory"},
    {"BadCsvRow",
     {"--data", "DIR/bad.csv", "--render", "DIR/c.png"},
     1,
     "twinscope: DIR/bad.csv: line 3: 'warm' is not a temperature in °F (a number such as 71.5)"},
    {"MissingCsv",
     {"--data", "DIR/none.csv"},
     1,
     "twinscope: DIR/none.csv: cannot be read (No such file or directory)"},
    {"DataIsAFolder",
     {"--data", "DIR/taken.png", "--render", "DIR/c.png"},
     1,
     "twinscope: DIR/taken.png: cannot be read (Is a directory)"},
    {"GhcnForcedOnOtherRows",
     {"--data", "DIR/bad.csv", "--data-format", "ghcn"},
     1,
     "twinscope: DIR/bad.csv: line 1: expected 8 fields (ID, YYYYMMDD, ELEMENT, VALUE, M-FLAG, "
     "Q-FLAG, S-FLAG, OBS-TIME), found 1"},
    {"ColumnAbsent",
     {"--data", "DIR/bad.csv", "--column", "high", "--render", "DIR/c.pdf"},
     1,
     "twinscope: DIR/bad.csv: has no column 'high' (its columns are date, °F)"},
    {"StandardOutputWithoutFormat",
     {"--render", "-"},
     2,
     "twinscope: --render -: standard output needs --format png, svg or pdf"},
    {"SaveColumnsWithoutData",
     {"--save-columns", "DIR/c.columns"},
     2,
     "twinscope: --save-columns applies only with --data"},
    {"UnknownOption",
     {"--render", "DIR/c.png", "--colour", "red"},
     2,
     "twinscope: Unknown option 'colour'."},
};

class ProgramRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ProgramRefusalTest, GivesItsMessageAndStatusAndWritesNoFile) {
    const RefusalCase& c = GetParam();
    QTemporaryDir dir;
    QFile csv(dir.filePath("bad.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("date;°F\n2024-08-01;71,5\n2024-08-02;warm\n");
    csv.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.png"));
    QStringList arguments = c.arguments;
    arguments.replaceInStrings("DIR", dir.path());
    const Outcome o = RunProgram(arguments);
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(ProgramErrors(o),
              QStringList{QString::fromUtf8(c.message).replace("DIR", dir.path())});
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"bad.csv"});
}

INSTANTIATE_TEST_SUITE_P(Program, ProgramRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A year of readings written into a column file and drawn from it: the picture of the readings
// read from their CSV file, and a file that is not whole or takes no reading options refused.
TEST(Program, DrawsAColumnFileAsTheReadingsItWasWrittenFrom) {
    QTemporaryDir dir;
    const QString csv = TWINSCOPE_SOURCE_DIR "/docs/seattle-2015.csv";
    const QString columns = dir.filePath("seattle.columns");
    const Outcome saved = RunProgram({"--data", csv, "--save-columns", columns});
    ASSERT_EQ(saved.status, 0);
    EXPECT_EQ(ProgramRefusals(saved), QStringList());
    const QStringList plot{"--min", "20", "--max", "100", "--begin", "2015-01-01", "--end",
                           "2015-12-31", "--render"};
    ASSERT_EQ(RunProgram(QStringList{"--data", csv} + plot + QStringList{dir.filePath("a.png")})
                  .status,
              0);
    const Outcome shown =
        RunProgram(QStringList{"--data", columns} + plot + QStringList{dir.filePath("b.png")});
    ASSERT_EQ(shown.status, 0);
    EXPECT_EQ(ProgramRefusals(shown), QStringList());
    EXPECT_EQ(ProgramErrors(shown),
              QStringList{"twinscope: " + columns +
                          ": Twinscope column file: highest temperature (°F) from 2015-01-01 to "
                          "2015-12-31, 365 rows read"});
    EXPECT_EQ(FileBytes(dir.filePath("a.png")), FileBytes(dir.filePath("b.png")));

    const Outcome withColumn = RunProgram({"--data", columns, "--column", "x"});
    EXPECT_EQ(withColumn.status, 1);
    EXPECT_EQ(
        ProgramErrors(withColumn),
        QStringList{"twinscope: " + columns +
                    ": a column file takes none of --data-format, --column, --unit and --bars"});
    QFile cut(columns);
    ASSERT_TRUE(cut.resize(5000));
    const Outcome truncated = RunProgram({"--data", columns, "--render", dir.filePath("c.png")});
    EXPECT_EQ(truncated.status, 1);
    ASSERT_EQ(ProgramErrors(truncated).size(), 1);
    EXPECT_TRUE(ProgramErrors(truncated)[0].startsWith("twinscope: " + columns +
                                                       ": truncated: 5000 of "));
    EXPECT_FALSE(QFile::exists(dir.filePath("c.png")));
}

// A table of two value columns drawn by the database, each a line; what is wrong with the
// address or the table is said, and no password is ever printed.
TEST(Program, DrawsTheLinesOfADatabaseTableAndSaysWhatIsWrong) {
    QTemporaryDir dir;
    const QString path = dir.filePath("readings.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "program");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec("CREATE TABLE readings (ts REAL, high REAL, low REAL, name TEXT)"));
        db.transaction();
        query.prepare("INSERT INTO readings VALUES (?, ?, ?, 'Seattle')");
        for (int i = 0; i < 6000; ++i) {
            const double high = 70 + 15 * std::sin(i / 300.0);
            query.addBindValue(45505 + i / 100.0);
            query.addBindValue(high);
            query.addBindValue(high - 20);
            query.exec();
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase("program");
    const QString address = "sqlite://" + path + "?table=readings&x=ts";
    const QString picture = dir.filePath("chart.png");
    const Outcome shown = RunProgram({"--data", address + "&y=high", "--column", "low", "--render",
                                      picture, "--grid-on-celsius"});
    ASSERT_EQ(shown.status, 0);
    EXPECT_EQ(ProgramRefusals(shown), QStringList());
    EXPECT_GT(SeriesPixels(QImage(picture)), 300);
    EXPECT_GT(LinePixels(QImage(picture), kSecondLine), 300);
    // Drawn from the summaries the program makes first, the picture is the same.
    const QString summarised = dir.filePath("summarised.png");
    ASSERT_EQ(RunProgram({"--data", address + "&y=high", "--column", "low", "--build-summary",
                          "--render", summarised, "--grid-on-celsius"})
                  .status,
              0);
    EXPECT_EQ(QImage(summarised), QImage(picture));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "program");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        EXPECT_TRUE(db.tables().contains("readings__m4_ts_high"));
        EXPECT_TRUE(db.tables().contains("readings__m4_ts_low"));
    }
    QSqlDatabase::removeDatabase("program");
    QFile::remove(picture);

    struct TFault {
        QString data;
        QString message;
    };
    for (const TFault& fault : {
             TFault{address + "&y=name",
                    address + "&y=name: the column 'name' holds text, not numbers"},
             TFault{address + "&y=tmax", address + "&y=tmax: no column 'tmax' in 'readings'"},
             TFault{"sqlite://" + path + "?table=reading&x=ts&y=high",
                    "sqlite://" + path + "?table=reading&x=ts&y=high: no table 'reading'"},
             TFault{address + "%3B--&y=high",
                    address + "%3B--&y=high: the column name 'ts;--' holds a semicolon"},
             TFault{address, address + ": names no value column: add y=COLUMN or --column COLUMN"},
             TFault{address + "&y=", address + "&y=: names an empty value column"},
             TFault{"postgresql://reader:secret@localhost/weather?table=t&x=ts&y=v",
                    "postgresql://reader@localhost/weather?table=t&x=ts&y=v: holds a password: "
                    "give it in PGPASSWORD or ~/.pgpass instead"},
         }) {
        const Outcome o = RunProgram({"--data", fault.data, "--render", picture});
        EXPECT_EQ(o.status, 1) << fault.data.toStdString();
        EXPECT_EQ(ProgramErrors(o), QStringList{"twinscope: " + fault.message});
        EXPECT_FALSE(QFile::exists(picture));
    }
}

// The server ends the program's session while a query is under way, as when it stops: the
// program says what the server said and ends with status 1.
TEST(Program, SaysWhatTheServerSaidWhenItEndsASessionMidQuery) {
    if (!testing::TestServerSocket()) GTEST_SKIP() << "TWINSCOPE_TEST_POSTGRES names no server";
    const testing::TTestServer server("program");
    server.MakeStallingTable("twinscope_program", 2000);
    server.SetPace("twinscope_program", 60);
    QTemporaryDir dir;
    const QString picture = dir.filePath("chart.png");
    const QString address = "postgresql:///postgres?table=twinscope_program_slow&x=ts&y=temp";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PGHOST", testing::TestServerSocket());
    environment.insert("PGUSER", "postgres");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(TWINSCOPE_PROGRAM, {"--data", address, "--render", picture});
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Sleeping("twinscope_program") > 0; }, 20000));
    server.EndSleepingSessions("twinscope_program");
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 1);
    const QStringList errors =
        QString::fromUtf8(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
    EXPECT_TRUE(errors[0].startsWith("twinscope: " + address + ": ")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("terminating connection due to administrator command"))
        << errors[0].toStdString();
    EXPECT_FALSE(QFile::exists(picture));
    server.Exec("DROP VIEW twinscope_program_slow");
}

TEST(Program, SavesColumnsOfOneLineOnly) {
    QTemporaryDir dir;
    const QString columns = dir.filePath("garden.columns");
    const Outcome o = RunProgram({"--data", TWINSCOPE_SOURCE_DIR "/docs/samples/garden-log-2015.csv",
                                  "--column", "high", "--column", "low", "--save-columns", columns});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(ProgramRefusals(o), QStringList{"twinscope: " + columns +
                                            ": a column file holds one line, and the file has 2: "
                                            "pick one with --column"});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

// Columns saved where they cannot be written: no folder, a file in the folder's place, a folder
// without write permission, a disk that fills (a shell's file-size limit, its signal ignored,
// so that writes fail as on a full disk). Each ends with the reason and status 1, and leaves
// the folder as it was: no file, whole or partial.
TEST(Program, ColumnsThatCannotBeSavedLeaveNothingBehind) {
    const QString csv = TWINSCOPE_SOURCE_DIR "/docs/seattle-2015.csv";
    struct Row {
        const char* name;
        const char* target;  // in the folder
        const char* limit;   // the shell's file-size limit, in blocks of 512 bytes
        const char* reason;
    };
    const Row rows[] = {
        {"no folder", "missing/c.columns", nullptr, "No such file or directory"},
        {"a file for a folder", "file/c.columns", nullptr, "Not a directory"},
        {"a folder without write permission", "locked/c.columns", nullptr, "Permission denied"},
        {"a disk that fills at the header", "c.columns", "4", "File too large"},
        {"a disk that fills in the values", "c.columns", "12", "File too large"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        QFile file(dir.filePath("file"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
        QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
        if (std::string(row.target).starts_with("locked") && geteuid() == 0) continue;
        const QString target = dir.filePath(row.target);
        const QString script =
            row.limit ? QString("ulimit -f %1; trap '' XFSZ; ").arg(row.limit) : QString();
        const Outcome o =
            RunCommand("/bin/sh", {"-c", script + "exec \"$0\" --data \"$1\" --save-columns \"$2\"",
                                   TWINSCOPE_PROGRAM, csv, target});
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(ProgramRefusals(o).join("\n").toStdString(),
                  ("twinscope: " + target + ": " + row.reason).toStdString());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"file"});
        EXPECT_EQ(QDir(dir.filePath("locked")).entryList(QDir::Files | QDir::Hidden),
                  QStringList());
        QFile::setPermissions(dir.filePath("locked"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// Readings streamed in from a shell that holds the program to 400 MB of address space.
TEST(Program, ReadingsThatDoNotFitIntoMemoryEndItWithTheReasonAndNoPicture) {
    SKIP_WHERE_ADDRESS_SPACE_IS_THE_SANITIZERS();
    for (const char* render : {"", " --render \"$1/c.png\""}) {
        SCOPED_TRACE(render);
        QTemporaryDir dir;
        const QString script = QString(
                                   "ulimit -v 400000; yes 2015-01-01,45.0 | head -c 800000000 | "
                                   "exec \"$0\" --data -") +
                               render;
        const Outcome o = RunCommand("/bin/sh", {"-c", script, TWINSCOPE_PROGRAM, dir.path()});
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(ProgramErrors(o),
                  QStringList{"twinscope: standard input: does not fit into memory"});
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }
}

TEST(Program, PrintsItsVersionWithoutADisplay) {
    const Outcome o = RunProgram({"--version"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "twinscope " TWINSCOPE_VERSION_STRING "\n");
}

}  // namespace
}  // namespace twinscope
