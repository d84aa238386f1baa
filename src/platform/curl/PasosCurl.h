#pragma once
#include <curl/curl.h>

#include <functional>

// Runs the transfer prepared on `easy` to its end on `multi` and returns libcurl's result. libcurl 7.88's own
// loop (curl_easy_perform) often waits out its whole 1 s poll between the steps of an exchange; this polls in
// steps of `pasoMs` and runs `entrePasos`, when set, after each step (a caller keeps its windows alive there).
// The connection stays in `multi`'s cache for the next transfer.
CURLcode ejecutaEnPasos(CURLM* multi, CURL* easy, int pasoMs, const std::function<void()>& entrePasos = {});
