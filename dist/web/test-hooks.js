// Test build only: the page's command line and files come from its URL, so a test can hand the
// game its own options (?arg=--seed&arg=1) and a script (?script=<lines>, given as --script).
"use strict";
window.loopsnakeTestParams = function () {
  const q = new URLSearchParams(location.search);
  const args = q.getAll("arg");
  const files = {};
  if (q.has("script")) {
    files["/tmp/test.script"] = q.get("script");
    args.push("--script", "/tmp/test.script");
  }
  return { args, files };
};
