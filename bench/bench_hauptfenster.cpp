// bench/bench_hauptfenster.cpp – building and showing the main window against a bare window.
//
// Alternates the two, many rounds, each until the window is exposed, and prints the medians
// and their ratio. Run with QT_QPA_PLATFORM=offscreen; the first argument sets the rounds.
#include "nacktes_fenster.h"
#include "ui/haupt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

template <typename Baue> double Messe(Baue baue) {
    QElapsedTimer uhr;
    uhr.start();
    std::unique_ptr<QWidget> fenster(baue());
    fenster->show();
    if (!QTest::qWaitForWindowExposed(fenster.get()))
        std::fprintf(stderr, "Fenster nicht sichtbar geworden\n");
    const double ms = static_cast<double>(uhr.nsecsElapsed()) / 1e6;
    return ms;
}

double Median(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    const std::size_t mitte = werte.size() / 2;
    return werte.size() % 2 ? werte[mitte] : (werte[mitte - 1] + werte[mitte]) / 2;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zellorin"));
    const int runden = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    QTemporaryDir ordner;
    THauptOptionen optionen;
    optionen.IniDatei = ordner.filePath(QStringLiteral("Zellorin.ini"));

    auto haupt = [&] { return new THauptForm(optionen); };
    auto nackt = [] { return new TNacktesFenster; };
    // The first of each pays for one-time work (symbols rendered, fonts loaded): shown apart.
    const double ersteHaupt = Messe(haupt);
    const double ersteNackt = Messe(nackt);

    std::vector<double> zeitenHaupt, zeitenNackt;
    for (int runde = 0; runde < runden; ++runde) {
        zeitenHaupt.push_back(Messe(haupt));
        zeitenNackt.push_back(Messe(nackt));
    }
    const double mHaupt = Median(zeitenHaupt), mNackt = Median(zeitenNackt);
    std::printf("Plattform %s, %d Runden abwechselnd\n",
                qPrintable(QGuiApplication::platformName()), runden);
    std::printf("erstes Mal:   THauptForm %.3f ms, nacktes Fenster %.3f ms\n", ersteHaupt,
                ersteNackt);
    std::printf("Median:       THauptForm %.3f ms, nacktes Fenster %.3f ms\n", mHaupt, mNackt);
    std::printf("Verhaeltnis:  %.3f (Ziel <= 1.2)\n", mHaupt / mNackt);
    return 0;
}
