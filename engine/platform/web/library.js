// The game's calls into its web page (engine/platform/WebPage.h). The page's side is page.js.
mergeInto(LibraryManager.library, {
  // SDL's Web Audio and gamepad code calls these from its inline JavaScript (it resumes the sound on the
  // player's first touch, as browsers require); a dependency of a call the game makes keeps them in the page.
  crushwell_page_first_frame__deps: ['$autoResumeAudioContext', '$dynCall'],
  crushwell_page_first_frame: function () { Module['crushwellPage'].firstFrame(); },
  crushwell_page_run_over: function (exitCode) { Module['crushwellPage'].runOver(exitCode); },
  crushwell_page_save_committed: function () { Module['crushwellPage'].saveCommitted(); },
});
