/*
 * Runs the registered benchmarks on the offscreen Qt platform with German regional settings, then
 * passes control to Google Benchmark.
 */
#include "WidgetBench.h"

#include "RegionalSettings.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int RunWidgetBenchmarks(int argc, char **argv)
{
    // This is set before QApplication is constructed, because the platform is chosen at
    // construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegionalSettings::setCurrent(RegionalSettings::germanGermany());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
