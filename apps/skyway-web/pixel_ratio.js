// Drawing-buffer pixels per CSS pixel, as the windowed backend sizes the canvas: the device's
// ratio times the drawing scale the web app holds the frame rate with (Module.skywayDrawScale).
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    return ratio * (Module['skywayDrawScale'] || 1);
  },
});
