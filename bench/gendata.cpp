// Fills a program folder's databases with realistic records: customers with
// Chinese and Latin names and phone numbers, companies, activities spread over
// years, analyses over products, memos of both kinds, employees, all with
// lookup-list texts that are in use. The same seed gives the same data.
//
//   tandrel-gendata [--size demo|bench] [--customers N] [--companies N]
//                   [--activities N] [--analyses N] [--memos N]
//                   [--products N] [--employees N] [--seed N] <program folder>
#include "bench/DataGenerator.h"
#include "data/Settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fills a Tandrel CRM program folder with generated records."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("program folder (holds Data/)"));
    QCommandLineOption size(QStringLiteral("size"), QStringLiteral("demo (default) or bench"), QStringLiteral("name"),
                            QStringLiteral("demo"));
    QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("random seed"), QStringLiteral("n"),
                            QStringLiteral("20081130"));
    parser.addOption(size);
    parser.addOption(seed);
    const char *counts[] = {"customers", "companies", "activities", "analyses", "memos", "products", "employees"};
    QList<QCommandLineOption> countOptions;
    for (const char *name : counts) {
        countOptions << QCommandLineOption(QString::fromLatin1(name), QStringLiteral("number of %1").arg(QLatin1String(name)),
                                           QStringLiteral("n"));
        parser.addOption(countOptions.last());
    }
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    DataGenerator::Sizes sizes = parser.value(size) == QLatin1String("bench") ? DataGenerator::benchSizes()
                                                                               : DataGenerator::demoSizes();
    qint64 *fields[] = {&sizes.customers, &sizes.companies, &sizes.activities, &sizes.analyses,
                        &sizes.memos, &sizes.products, &sizes.employees};
    for (int i = 0; i < countOptions.size(); ++i) {
        if (parser.isSet(countOptions[i]))
            *fields[i] = parser.value(countOptions[i]).toLongLong();
    }

    const QString folder = parser.positionalArguments().first();
    const Settings settings(folder);
    DataGenerator generator(folder, settings.mainPassword(), settings.lookupPassword(),
                            parser.value(seed).toUInt());
    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!generator.fill(sizes, &error, [](const QString &step) {
            std::fprintf(stderr, "%s\n", qPrintable(step));
        })) {
        std::fprintf(stderr, "error: %s\n", qPrintable(error));
        return 1;
    }
    std::fprintf(stderr, "done in %.1f s\n", timer.elapsed() / 1000.0);
    return 0;
}
