#pragma once
// The languages a front end speaks: the window and the web page Russian, the
// command line English. The core never looks a language up itself; every
// front end passes in the one it speaks.

namespace led {

enum class Language { English, Russian };

} // namespace led
