/*
 * Passes the core's bytes on to an OutputFile piece by piece as they are made.
 */
#include "host/files/CodeFileOutput.h"

#include "host/files/OutputFile.h"

namespace led {

void writeCodeFile(const LedPattern& pattern, double pointPeriod, const DecimalSeparator& separator,
                   const std::filesystem::path& path)
{
    OutputFile file(path);
    produceCodeFile(pattern, pointPeriod, separator, [&file](std::string_view bytes) { file.write(bytes); });
    // A failed last write throws from here; the destructor would swallow it.
    file.close();
}

} // namespace led
