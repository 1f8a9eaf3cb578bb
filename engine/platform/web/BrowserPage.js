// Runs in the page before the program: where the program finds its content and its store, the
// store loaded from IndexedDB before main(), its writes back there, and the sound unlocked by the
// learner's first touch.

// The content pack places the built content under /content.
Module['arguments'] = Module['arguments'] || ['--content', '/content'];

// The store folder lives on IndexedDB through emscripten's IDBFS. main() waits for it to be read,
// so the first screen already shows the saved bookmarks.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdir('/store');
    FS.mount(IDBFS, {}, '/store');
    addRunDependency('lumivara-store');
    FS.syncfs(true, function (error) {
        if (error) {
            console.warn('lumivara: the saved bookmarks cannot be read from IndexedDB: ' + error);
        }
        removeRunDependency('lumivara-store');
    });
});

// Writes the store folder out after each committed change. One write runs at a time; changes made
// while it runs are written by one more after it. lumivaraStoreIdle() tells a test whether
// every change made so far has reached IndexedDB.
(function () {
    var writing = false;
    var again = false;
    function write() {
        writing = true;
        again = false;
        FS.syncfs(false, function (error) {
            if (error) {
                console.warn('lumivara: the bookmarks cannot be written to IndexedDB: ' + error);
            }
            writing = false;
            if (again) {
                write();
            }
        });
    }
    Module['lumivaraPersistStore'] = function () {
        if (writing) {
            again = true;
        } else {
            write();
        }
    };
    Module['lumivaraStoreIdle'] = function () {
        return !writing && !again;
    };
})();

// Browsers start a page's audio suspended until the user touches it. SDL opens its audio context
// when the app starts; the first touch, click or key resumes it. The listeners stay until it runs,
// since a touch that lands before the context exists unlocks nothing.
(function () {
    var events = ['touchend', 'pointerup', 'mouseup', 'keydown'];
    function unlock() {
        var sdl = Module['SDL2'];
        var context = sdl && sdl.audioContext;
        if (!context) {
            return;
        }
        if (context.state === 'suspended') {
            context.resume();
        }
        if (context.state === 'running') {
            events.forEach(function (name) {
                document.removeEventListener(name, unlock, true);
            });
        }
    }
    events.forEach(function (name) {
        document.addEventListener(name, unlock, true);
    });
    Module['lumivaraAudioState'] = function () {
        var sdl = Module['SDL2'];
        return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
    };
})();
