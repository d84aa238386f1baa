/*
 * Adds the handle, then alternates curl_multi_perform with a poll of at most pasoMs until nothing
 * runs. It takes the last DONE message's result, and a failed perform gives CURLE_FAILED_INIT.
 */
#include "platform/curl/PasosCurl.h"

CURLcode ejecutaEnPasos(CURLM* multi, CURL* easy, int pasoMs, const std::function<void()>& entrePasos) {
  if (!multi || !easy || curl_multi_add_handle(multi, easy) != CURLM_OK) return CURLE_FAILED_INIT;
  CURLcode code = CURLE_OK;
  for (int running = 1; running;) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      break;
    }
    // The poll is skipped once the transfer has finished, so the loop does not wait after the end.
    if (running) curl_multi_poll(multi, nullptr, 0, pasoMs, nullptr);
    if (entrePasos) entrePasos();
  }
  int left = 0;
  // When no DONE message comes, code keeps its earlier value.
  while (CURLMsg* msg = curl_multi_info_read(multi, &left))
    if (msg->msg == CURLMSG_DONE) code = msg->data.result;
  curl_multi_remove_handle(multi, easy);
  return code;
}
