// The JavaScript API of lorvi.js, appended after the module that emscripten
// makes (createLorviModule, a factory of module instances):
//   Lorvi.run(args, files, options) -> Promise<{status, stdout, stderr,
//     stdoutBytes, stderrBytes, files}>
//   Lorvi.catalog() -> Promise<object>
//   Lorvi.setProgramFiles(map), Lorvi.programFiles()
// Every run takes a Web Worker of its own, made from a Blob that holds the
// factory's source (a page opened from file:// cannot start a worker from a
// file), and a fresh module instance: a run leaks nothing into the next, and
// a long file leaves the page responsive.
(function (root) {
  'use strict';

  var factory = createLorviModule;

  // The worker's side, sent as source text: runs one request and answers
  // with its status, console bytes and files.
  function workerMain() {
    var PROGRAM_DIR = '/lorvi';
    var WORK_DIR = '/work';
    // Progress is posted at most this often (milliseconds).
    var PROGRESS_INTERVAL = 100;
    // The modification time of every file of the embedded program directory
    // (seconds since the epoch): tools/web.sh gives it to the staged files
    // before the native program writes the binary caches of the text grids,
    // which record it; the same time here keeps those caches valid.
    var EMBEDDED_FILE_TIME = 946684800;

    function placeFile(FS, path, bytes) {
      var slash = path.lastIndexOf('/');
      if (slash > 0) FS.mkdirTree(path.substring(0, slash));
      FS.writeFile(path, bytes);
    }

    function setTimes(FS, directory, time) {
      FS.readdir(directory).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = directory + '/' + name;
        if (FS.isDir(FS.stat(path).mode)) setTimes(FS, path, time);
        else FS.utime(path, time, time);
      });
    }

    function sameBytes(a, b) {
      if (!a || a.length !== b.length) return false;
      for (var k = 0; k < a.length; ++k) if (a[k] !== b[k]) return false;
      return true;
    }

    // Every regular file under `directory`, by its name relative to WORK_DIR.
    function collectFiles(FS, directory, given, found) {
      FS.readdir(directory).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = directory + '/' + name;
        var mode = FS.stat(path).mode;
        if (FS.isDir(mode)) {
          collectFiles(FS, path, given, found);
        } else if (FS.isFile(mode)) {
          var relative = path.substring(WORK_DIR.length + 1);
          var bytes = FS.readFile(path);
          if (!sameBytes(given[relative], bytes)) found[relative] = bytes;
        }
      });
    }

    // Reports the share of the input files read, from the reads the program
    // makes of them.
    function watchReads(FS, inputPaths) {
      if (inputPaths.length === 0) return;
      var lastPost = 0;
      var read = FS.read;
      FS.read = function (stream) {
        var count = read.apply(this, arguments);
        if (inputPaths.indexOf(stream.path) >= 0 && stream.node && stream.node.usedBytes > 0) {
          var now = Date.now();
          var done = stream.position >= stream.node.usedBytes;
          if (done || now - lastPost >= PROGRESS_INTERVAL) {
            lastPost = now;
            postMessage({ progress: Math.min(1, stream.position / stream.node.usedBytes) });
          }
        }
        return count;
      };
    }

    self.onmessage = function (event) {
      var request = event.data;
      var stdout = [];
      var stderr = [];
      var exitStatus = null;
      createLorviModule({
        thisProgram: PROGRAM_DIR + '/Lorvi',
        noInitialRun: true,
        preRun: [function (module) {
          // Raw bytes of the console, as the program writes them. A page has
          // no standard input: reading it fails (EIO) rather than giving an
          // empty input the user never chose.
          module.FS.init(function () { throw new Error('no standard input'); },
                         function (byte) { if (byte !== null) stdout.push(byte); },
                         function (byte) { if (byte !== null) stderr.push(byte); });
          module.ENV.LANG = 'C.UTF-8';
        }],
        onExit: function (status) { exitStatus = status; }
      }).then(function (module) {
        var FS = module.FS;
        setTimes(FS, PROGRAM_DIR, EMBEDDED_FILE_TIME * 1000);
        Object.keys(request.programFiles).forEach(function (name) {
          placeFile(FS, PROGRAM_DIR + '/' + name, request.programFiles[name]);
        });
        FS.mkdirTree(WORK_DIR);
        FS.chdir(WORK_DIR);
        var inputPaths = [];
        Object.keys(request.files).forEach(function (name) {
          placeFile(FS, WORK_DIR + '/' + name, request.files[name]);
          inputPaths.push(FS.lookupPath(WORK_DIR + '/' + name).path);
        });
        watchReads(FS, inputPaths);
        var status;
        try {
          status = request.kind === 'catalog' ? module.ccall('lorviCatalog', 'number', [], [])
                                              : module.callMain(request.args);
        } catch (thrown) {
          // exit() from deep inside the program unwinds as ExitStatus.
          if (exitStatus === null) throw thrown;
        }
        if (exitStatus !== null) status = exitStatus;
        var files = {};
        collectFiles(FS, WORK_DIR, request.files, files);
        var answer = { status: status, stdoutBytes: new Uint8Array(stdout),
                       stderrBytes: new Uint8Array(stderr), files: files };
        var transfers = [answer.stdoutBytes.buffer, answer.stderrBytes.buffer];
        Object.keys(files).forEach(function (name) { transfers.push(files[name].buffer); });
        postMessage({ answer: answer }, transfers);
      }).catch(function (problem) {
        postMessage({ failure: String(problem && problem.stack || problem) +
                      (problem && problem.errno !== undefined ? ' (errno ' + problem.errno + ')' : ''),
                      stderrBytes: new Uint8Array(stderr) });
      });
    };
  }

  var workerUrl = null;
  function workerSource() {
    return '"use strict";\nvar _scriptDir;\nvar createLorviModule = ' + factory.toString() +
           ';\n(' + workerMain.toString() + ')();\n';
  }
  function startWorker() {
    if (workerUrl === null) {
      workerUrl = URL.createObjectURL(new Blob([workerSource()], { type: 'text/javascript' }));
    }
    return new Worker(workerUrl);
  }

  // The program files the user replaced or added for the session.
  var programFiles = {};

  // A file name relative to its directory (/work or /lorvi), which it may
  // not leave: no leading '/', no empty, '.' or '..' part.
  function checkName(name) {
    var parts = name.split('/');
    var fits = parts.every(function (part) { return part !== '' && part !== '.' && part !== '..'; });
    if (!fits) throw new TypeError('Lorvi: "' + name + '" is not a file name inside its directory');
  }

  function copyOf(files) {
    var copy = {};
    Object.keys(files || {}).forEach(function (name) {
      checkName(name);
      var bytes = files[name];
      if (!(bytes instanceof Uint8Array)) throw new TypeError('Lorvi: ' + name + ' is not a Uint8Array');
      copy[name] = bytes.slice();
    });
    return copy;
  }

  var utf8 = new TextDecoder('utf-8');

  // Runs one request in a worker of its own.
  function request(kind, args, files, onProgress) {
    return new Promise(function (resolve, reject) {
      var message = { kind: kind, args: args, files: copyOf(files), programFiles: copyOf(programFiles) };
      var worker = startWorker();
      worker.onmessage = function (event) {
        var data = event.data;
        if (data.progress !== undefined) {
          if (onProgress) onProgress(data.progress);
          return;
        }
        worker.terminate();
        if (data.failure !== undefined) {
          reject(new Error('Lorvi: ' + data.failure + '\n' + utf8.decode(data.stderrBytes)));
          return;
        }
        var answer = data.answer;
        answer.stdout = utf8.decode(answer.stdoutBytes);
        answer.stderr = utf8.decode(answer.stderrBytes);
        resolve(answer);
      };
      worker.onerror = function (event) {
        worker.terminate();
        reject(new Error('Lorvi: ' + (event.message || 'worker failed')));
      };
      var transfers = [];
      Object.keys(message.files).forEach(function (name) { transfers.push(message.files[name].buffer); });
      Object.keys(message.programFiles).forEach(function (name) {
        transfers.push(message.programFiles[name].buffer);
      });
      worker.postMessage(message, transfers);
    });
  }

  root.Lorvi = {
    run: function (args, files, options) {
      if (!Array.isArray(args)) return Promise.reject(new TypeError('Lorvi.run: args must be an array'));
      var words = args.map(String);
      return request('run', words, files, options && options.onProgress);
    },
    catalog: function () {
      return request('catalog', [], {}, null).then(function (answer) {
        if (answer.status !== 0) throw new Error(answer.stderr);
        return JSON.parse(answer.stdout);
      });
    },
    setProgramFiles: function (map) {
      Object.keys(map || {}).forEach(function (name) {
        checkName(name);
        var bytes = map[name];
        if (bytes === null) {
          delete programFiles[name];
        } else if (bytes instanceof Uint8Array) {
          programFiles[name] = bytes.slice();
        } else {
          throw new TypeError('Lorvi.setProgramFiles: ' + name + ' is not a Uint8Array or null');
        }
      });
    },
    programFiles: function () {
      return Object.keys(programFiles).sort();
    }
  };
})(typeof window !== 'undefined' ? window : self);
