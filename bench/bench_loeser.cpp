// bench/bench_loeser.cpp – the solver: table build per board size, its memory, answer times.
//
// For each size: builds the table in slices of a given budget (first argument, in ms; 4 by
// default) and prints the total time, the CPU time, the longest slice and the most memory held,
// then the same build in one go. For 5 × 5 it then asks the solver about every one of the
// 2^25 positions, timing each answer, and prints the slowest, the 99.9th percentile and the
// mean, beside the targets (ratios), unless the second argument is --ohne-antworten.
// Run the optimised build: build/bench/bench_loeser [4 [--ohne-antworten]]
#include "core/loeser.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

namespace {

using Uhr = std::chrono::steady_clock;

double Ms(Uhr::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double MiB(std::size_t bytes) {
    return double(bytes) / (1024.0 * 1024.0);
}

TFeld AlsFeld(std::uint32_t s, int n) {
    TFeld feld{};
    for (int y = 1; y <= n; ++y)
        for (int x = 1; x <= n; ++x)
            feld[Regeln::Index(x, y)] = (s >> ((y - 1) * n + (x - 1))) & 1 ? Kreuz : Leer;
    return feld;
}

} // namespace

int main(int argc, char** argv) {
    const int scheibeMs = argc > 1 ? std::atoi(argv[1]) : 4;
    std::printf("Tabellenaufbau in Scheiben zu %d ms; Ziele: ≤ 1000 ms, ≤ 8 MiB, Scheibe ≤ 16 ms\n",
                scheibeMs);
    for (int n : {3, 4, 5}) {
        TLoeser loeser;
        double laengste = 0, laengsteCpu = 0;
        int scheiben = 0;
        std::size_t spitze = 0;
        const double cpu0 = CpuMs();
        const auto start = Uhr::now();
        bool fertig = false;
        while (!fertig) {
            const auto vor = Uhr::now();
            const double cpuVor = CpuMs();
            fertig = loeser.Weiterrechnen(n, std::chrono::milliseconds(scheibeMs));
            laengste = std::max(laengste, Ms(Uhr::now() - vor));
            laengsteCpu = std::max(laengsteCpu, CpuMs() - cpuVor);
            spitze = std::max(spitze, loeser.Speicher());
            ++scheiben;
        }
        const double gesamt = Ms(Uhr::now() - start);
        const double cpu = CpuMs() - cpu0;

        TLoeser amStueck;
        const auto start2 = Uhr::now();
        amStueck.Weiterrechnen(n, std::chrono::hours(1));
        const double amStueckMs = Ms(Uhr::now() - start2);
        std::printf("\n%dx%d: %d Scheiben, zusammen %.1f ms (CPU %.1f ms), am Stück %.1f ms\n"
                    "     längste Scheibe %.2f ms (CPU %.2f ms)\n"
                    "     Speicher höchstens %.2f MiB, danach %.2f MiB\n"
                    "     Verhältnis zum Ziel: Zeit %.3f, Speicher %.3f, Scheibe %.3f\n",
                    n, n, scheiben, gesamt, cpu, amStueckMs, laengste, laengsteCpu, MiB(spitze),
                    MiB(loeser.Speicher()), gesamt / 1000.0, MiB(spitze) / 8.0, laengste / 16.0);

        const TVerteilung v = loeser.Verteilung(n);
        double summe = 0;
        std::size_t gewinnbar = 0;
        for (std::size_t d = 0; d < v.Anzahl.size(); ++d) {
            summe += double(d) * double(v.Anzahl[d]);
            gewinnbar += v.Anzahl[d];
        }
        std::printf("     %zu Stellungen in den Gewinnklassen, %zu ohne Weg, längster kürzester "
                    "Gewinn %zu Züge, im Mittel %.2f\n",
                    v.Stellungen, v.Ungewinnbar, v.Anzahl.size() - 1, summe / double(gewinnbar));
    }

    if (argc > 2 && std::string_view(argv[2]) == "--ohne-antworten")
        return 0;

    // Every 5 × 5 position, each answer timed on its own.
    TLoeser loeser;
    while (!loeser.Weiterrechnen(5, std::chrono::hours(1))) {
    }
    std::vector<float> zeiten;
    zeiten.reserve(std::size_t{1} << 25);
    double summe = 0, langsamsteCpu = 0;
    int tiefste = 0;
    for (std::uint32_t s = 0; s < (std::uint32_t{1} << 25); ++s) {
        const TFeld feld = AlsFeld(s, 5);
        const double cpuVor = CpuMs();
        const auto vor = Uhr::now();
        const TLoesung l = loeser.Frage(feld, 5);
        const double us = std::chrono::duration<double, std::micro>(Uhr::now() - vor).count();
        langsamsteCpu = std::max(langsamsteCpu, (CpuMs() - cpuVor) * 1000.0);
        zeiten.push_back(float(us));
        summe += us;
        tiefste = std::max(tiefste, l.Zuege);
    }
    std::sort(zeiten.begin(), zeiten.end());
    const double p999 = zeiten[zeiten.size() * 999 / 1000];
    std::printf("\n5x5-Antwort über alle %zu Stellungen (tiefste %d Züge): Mittel %.3f µs, "
                "99,9 %% %.3f µs, langsamste %.1f µs (CPU: %.1f µs)\n"
                "     Verhältnis zum Ziel von 1000 µs: %.4f (CPU: %.4f)\n",
                zeiten.size(), tiefste, summe / double(zeiten.size()), p999, double(zeiten.back()),
                langsamsteCpu, double(zeiten.back()) / 1000.0, langsamsteCpu / 1000.0);
    return 0;
}
